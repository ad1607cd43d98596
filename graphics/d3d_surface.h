#pragma once
#include <cstdint>
#include <vector>

#include "graphics/d3d_passes.h"
#include "graphics/surface.h"
#include "platform/render_device.h"

// The surface of the card back-end: a texture, a render target or a texture
// that is both, by its kind. Each drawing call decides where it runs: on the
// card when the source can be sampled and the destination drawn onto, by a
// scaled copy between two render targets for plain blits, and otherwise in
// software on memory views of the locked pixels.
//
// Textures are sized up to powers of two; the stored rows the software
// views see are the texture's. A render-target kind's pixels live on the
// card; locking reads them into system memory and the last unlock writes
// them back.
class CD3DSurface : public CSurface {
public:
    CD3DSurface() = default;
    ~CD3DSurface() override;

    // Fails above the device's texture limits (the surface stays as it was)
    // or when the device refuses the resource.
    bool Create(int32_t width, int32_t height, uint32_t kind) override;
    void Release() override;

    void DoBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                   int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override;
    void DoBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoAlphaBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                        int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override;
    void DoAlphaBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoAlphaBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                         int32_t param) override;
    void DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoRuleBltRotate(CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX, int32_t centreY,
                       int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param) override;
    void DoRuleBltQuad(CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode, int32_t param) override;
    void DoRuleBltStretch(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                        int32_t param) override;
    void DoRuleBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override;

    // On a render-target kind the card draws them, not limited by the clip
    // rectangle.
    void DoFillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour, uint32_t mode,
                  int32_t param) override;
    void DoHLine(int32_t x0, int32_t x1, int32_t y, Pixel32 colour, uint32_t mode, int32_t param) override;
    void DoVLine(int32_t x, int32_t y0, int32_t y1, Pixel32 colour, uint32_t mode, int32_t param) override;
    void DoLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour, uint32_t mode,
              int32_t param) override;
    void DoHLine2(int32_t x0, int32_t x1, int32_t y, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override;
    void DoVLine2(int32_t x, int32_t y0, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
                int32_t param) override;
    void DoLine2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0, Pixel32 colour1, uint32_t mode,
               int32_t param) override;

    // Locks nest; only the outermost lock and unlock reach the device.
    bool Lock() override;
    void Unlock() override;
    void SetPixel(int32_t x, int32_t y, Pixel32 colour) override;
    Pixel32 GetPixel(int32_t x, int32_t y) override;
    // The whole surface, whatever its clip rectangle.
    void DoClear(Pixel32 colour) override;

    int64_t GetByteSize() const override { return int64_t{m_textureWidth} * m_textureHeight * 4; }
    int32_t GetTextureWidth() const override { return m_textureWidth; }
    int32_t GetTextureHeight() const override { return m_textureHeight; }
    int32_t GetStoreWidth() const override { return m_textureWidth; }
    int32_t GetStoreHeight() const override { return m_textureHeight; }

    void RegisterRenderTarget();
    void UnregisterRenderTarget();
    // Gives the card resources back while the surface stays registered, so
    // that a device reset can make them again.
    void ReleaseDeviceResources();
    std::vector<Pixel32>& Backup() { return m_backup; }
    platform::GpuHandle GetTexture() const { return m_texture; }
    platform::GpuHandle GetRenderSurface() const { return m_renderSurface; }

    // Whether the card can draw the mode onto dst: dst is a card surface
    // that can be drawn onto, and the grey programs the mode needs exist.
    static bool CanDrawOnGpu(uint32_t mode, const CSurface& dst);
    static void ClampOpacity(uint32_t mode, int32_t& param);
    // Vertices of D showing S of the texture (S already swapped for the
    // mirror flags), with the half-pixel offset.
    static void BuildQuadVertices(platform::GpuVertex vertices[4], const Rect& dstRect, const Rect& srcRect,
                                  const CD3DSurface& texture);

    void GpuBlt(CSurface& dst, const platform::GpuVertex vertices[4], uint32_t mode, int32_t param);
    void GpuAlphaBlt(CSurface& dst, const platform::GpuVertex vertices[4], uint32_t mode, int32_t param);
    void GpuRuleBlt(CSurface& dst, const platform::GpuVertex vertices[4], uint32_t mode, int32_t param);

    // The device viewport from a rectangle; false for an empty height.
    static bool SetViewport(const Rect& rect);
    static void SetBlendState(platform::GpuHandle texture, bool blend, platform::GpuBlend src,
                              platform::GpuBlend dst);
    static void SetAlphaStage(platform::GpuArg arg1, platform::GpuOp op);

protected:
    // Whether a blit of this source in the mode goes to the card.
    bool CardPath(uint32_t mode, const CSurface& dst) const;
    // The scaled copy between two render targets; the mode plays no part.
    void CopyRenderTarget(CSurface& dst, const Rect& dstRect, const Rect& srcRect);
    // Vertices of a quadrilateral and of a rotated rectangle.
    void QuadVertices(platform::GpuVertex vertices[4], const Quad& quad, const Rect& srcRect, uint32_t mode) const;
    // False when all three angles are 0.
    bool RotatedVertices(platform::GpuVertex vertices[4], const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                         int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode) const;
    void StretchOnCard(PassFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                       int32_t param);
    // False when the card does not draw it (the software draws then).
    bool QuadOnCard(PassFamily family, CSurface& dst, const Quad& quad, const Rect& srcRect, uint32_t mode,
                    int32_t param);
    bool RotatedOnCard(PassFamily family, CSurface& dst, const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                       int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX, uint32_t mode, int32_t param);
    void RunPasses(CSurface& dst, PassFamily family, const platform::GpuVertex vertices[4], uint32_t mode,
                   int32_t param);
    // The card fill and lines on this surface.
    void CardFill(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour, uint32_t mode,
                  int32_t param);
    void CardLine(PassFamily family, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                  Pixel32 colour1, uint32_t mode, int32_t param);
    bool IsRenderTargetKind() const { return (m_kind & 0x10000) != 0; }

private:
    platform::GpuHandle m_texture = 0;
    platform::GpuHandle m_renderSurface = 0;
    platform::GpuHandle m_systemCopy = 0;
    int32_t m_lockCount = 0;
    int32_t m_textureWidth = 0;
    int32_t m_textureHeight = 0;
    std::vector<Pixel32> m_backup;
};

// The smallest power of two that is at least n (1 for n <= 1).
int32_t NextPowerOfTwo(int32_t n);
