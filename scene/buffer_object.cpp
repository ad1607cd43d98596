/*
 * Turns a kind with an index or a name into loaded resources, held by shared pointers until the
 * object is destroyed. The kind decides which argument counts: the CG and stand kinds find their
 * file names in a table row and ignore name, while the image and sound kinds load by name alone.
 */
#include "scene/buffer_object.h"

#include "audio/wave_manager.h"
#include "core/definition_tables.h"
#include "core/paths.h"
#include "graphics/surface_manager.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"

namespace {

// The row of a table, or null past its end.
template <class Row>
const Row* TableRow(const std::vector<Row>& table, int32_t index) {
    // The result points into the vector's own storage, so it must not be kept across a change of
    // the table.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

CBufferObject::CBufferObject(int32_t index, int32_t kind, const std::string& name) : kind(kind) {
    number = index;
    switch (static_cast<BufferKind>(kind)) {
        case BufferKind::Image: image = LoadSharedSurface(name); break;
        case BufferKind::SpriteSet:
            anime = GetAnime(name);
            // An index of -2 is passed on as -1 and 0 or more as itself; -1 preloads nothing, yet
            // the set stays held.
            if (anime && index == -2) {
                anime->PreloadPattern(-1);
            } else if (anime && index >= 0) {
                anime->PreloadPattern(index);
            }
            break;
        case BufferKind::CGImages:
            if (const CGDef* cg = TableRow(CGTable, index)) {
                image = LoadSharedSurface(cg->imageName);
                if (!cg->secondImageName.empty()) secondImage = LoadSharedSurface(cg->secondImageName);
            }
            break;
        case BufferKind::StandSprite:
            if (const CharImageDef* row = TableRow(CharImageTable, index)) anime = GetAnime(row->standSprite);
            break;
        case BufferKind::Sound:
            sound = LoadWave(ChangeExtension(name, "ogg"), 10);
            if (!sound) sound = LoadWave(ChangeExtension(name, "wav"), 10);
            break;
    }
}

CBufferObject::~CBufferObject() {
    sound.reset();
    secondImage.reset();
}
