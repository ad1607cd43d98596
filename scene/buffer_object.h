#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "scene/object.h"

class CWave;

// What a buffer object keeps loaded.
enum class BufferKind : int32_t {
    Image = 0,       // the image file of the name
    SpriteSet = 1,   // the sprite set of the name, its images preloaded
    CGImages = 2,    // the image or two of a CG table entry
    StandSprite = 3, // the stand sprite set of a character image entry
    Sound = 4,       // the sound of the name as Ogg Vorbis, else as WAV
};

// An invisible object that only holds a resource, so that its cache keeps it
// loaded until the object is killed. Scripts place buffers ahead of the
// moment the resource is shown or played. A resource that does not load, or
// a table index past its table, leaves the object holding nothing.
class CBufferObject : public CObject {
public:
    // index: the pattern to preload for a sprite set (-2 every pattern, other
    // negative values none), the table row for the CG and stand kinds. A kind
    // outside the table loads nothing.
    CBufferObject(int32_t index, int32_t kind, const std::string& name);
    ~CBufferObject() override;

    const std::shared_ptr<CWave>& GetSound() const { return sound; }
    const std::shared_ptr<CSurface>& GetSecondImage() const { return secondImage; }
    int32_t GetKind() const { return kind; }

private:
    std::shared_ptr<CWave> sound;
    std::shared_ptr<CSurface> secondImage;
    int32_t kind;
};
