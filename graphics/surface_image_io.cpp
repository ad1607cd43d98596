// Loading and saving of surfaces. Placeholders until the image-file code
// (CBitmap and the pixel import) fills them: every load and save fails and
// nothing is imported.
#include "graphics/surface.h"

bool CSurface::LoadResource(int32_t, uint32_t) { return false; }  // image-file code
bool CSurface::LoadFromPack(CPack&, const std::string&, uint32_t) { return false; }  // image-file code
bool CSurface::LoadFromFile(const std::string&, uint32_t) { return false; }  // image-file code
bool CSurface::CreateFromDIB(const BitmapInfo&, const void*, uint32_t) { return false; }  // image-file code
void CSurface::SetPixelsFromDIB(const BitmapInfo&, const void*, int32_t, int32_t, const Rect&) {}  // image-file code
bool CSurface::SaveBMP(const std::string&) { return false; }  // image-file code
bool CSurface::SavePNG(const std::string&, bool) { return false; }  // image-file code
bool CSurface::SaveJPEG(const std::string&, int32_t) { return false; }  // image-file code
