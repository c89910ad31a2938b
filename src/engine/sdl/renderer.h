#pragma once
// Draws the view tree with an SDL renderer: a window's accelerated one or the software renderer
// of an offscreen surface. The canvas (1080 layout units wide) is scaled into the output and
// centred, with dark bars where the aspects differ.
//
// Everything round or written is baked once into a texture and copied afterwards, tinted by
// colour and alpha modulation (straight alpha throughout): shapes by (shape, pixel size,
// radius), texts by (text, pixel size, style, colours), pictures by (name, pixel size). A widget
// whose size changes from frame to frame is copied scaled down from the size it rests at (a
// popup growing in: the size it had at rest before, or its size without any scaling above it),
// or else baked at coarse size steps and stretched a little (a pulse), so an animation costs a
// few bakes instead of one per frame; once it holds still it is baked at its exact size again,
// which keeps edges and glyphs crisp. Picture files are decoded on a worker when a screen asks
// for them ahead (prefetchPicture), else in the frame that first draws them.
//
// A renderer whose output stays as drawn (the software one) redraws only the rectangle around
// what changed since the last frame (renderer_damage.cpp).
//
// Sections: sdl_renderer.cpp (frame, clipping, bars, images), sdl_renderer_text.cpp (texts),
// sdl_renderer_lines.cpp (lines and particles), renderer_damage.cpp (what to redraw),
// renderer_warm_up.cpp (the GPU's first draws, before the first frame).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/draw_list.h"
#include "engine/render_style.h"
#include "engine/renderer.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/shape_baker.h"
#include "engine/sdl/texture_cache.h"
#include "engine/viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  struct Stats {
    int items = 0;         // draw list entries this frame
    int bakes = 0;         // textures made this frame
    bool partial = false;  // only the changed part was drawn again
  };

  // The SDL renderer is not owned and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void render(const View& root, Vec2 canvasSize) override;

  // The fonts could not be found: texts draw nothing, everything else still works.
  bool fontsReady() const { return fonts_.loaded(); }
  const std::string& fontError() const { return fonts_.error(); }

  // The viewport of the last frame (for mapping pointer positions).
  const Viewport& viewport() const { return viewport_; }
  const Stats& lastFrame() const { return stats_; }
  TextureCache& textures() { return textures_; }

  // Under everything the scene draws and in the bars beside the canvas: one colour (from
  // `letterbox`), so a part of the canvas that a screen leaves bare never shows as a second band.
  Color letterboxColor();
  // Starts decoding a picture file on a worker, for a screen that will show it soon.
  void prefetchPicture(const std::string& name) override;
  bool settling() const override { return settling_; }
  void outputLost() override { outputLost_ = true; }
  bool present = true;  // SDL_RenderPresent at the end of the frame

 private:
  struct Quad {  // a view's rectangle in output pixels, corners clockwise from top-left
    Vec2 tl, tr, br, bl;
    float width() const { return (tr - tl).length(); }
    float height() const { return (bl - tl).length(); }
    bool axisAligned() const;
    bool mirrored() const;
    float angleDegrees() const;  // clockwise on screen, as SDL expects
  };
  struct SizeTrack {
    float w = 0, h = 0;
    uint32_t colors = 0;
    uint64_t lastFrame = 0;
    int stableFrames = 0;        // frames the size has held
    int stableColorFrames = 0;   // frames the colour has held
    float restW = 0, restH = 0;  // the size it last held still at
    int drawnFrames = 0;         // frames it has been drawn in (up to kSettledFrames)
  };
  struct Motion {
    bool size = false;
    bool color = false;
    // Scaled evenly to at most a little past its resting size: the texture baked at rest is
    // copied scaled instead of baking one per frame of the tween.
    bool fromRest = false;
    float restW = 0, restH = 0;
    // Drawn still for a while: worth a costlier bake, out of the busy frame that first shows it.
    bool settled = false;
  };
  static constexpr int kSettledFrames = 20;
  struct PixelRect {  // output pixels, [x0, x1) x [y0, y1)
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long{x1 - x0} * (y1 - y0); }
    PixelRect unite(const PixelRect& o) const;
    bool overlaps(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
  };
  struct DrawnItem {
    uint64_t look = 0;  // drawItemFingerprint
    PixelRect bounds;
  };

  // sdl_renderer.cpp
  Quad quadOf(const DrawItem& item, Vec2 localMin, Vec2 localMax) const;
  // `natural` is the widget's pixel size with no scaling above it.
  Motion track(const void* widget, float w, float h, uint32_t colors, Vec2 natural);
  // Runs each kind of draw the frames make once, unseen, so that a GPU driver that compiles its
  // shaders on first use (llvmpipe) does it before the first frame rather than in it.
  void warmUpDrawing();
  void applyClip(const std::optional<CanvasRect>& clip);
  void drawBars();
  void drawImage(const DrawItem& item);
  void drawImageTexture(const DrawItem& item, const CachedTexture& tex, Vec2 extMin, Vec2 extMax,
                        Vec2 partMin, Vec2 partMax, Color color, bool useGradient);
  bool fillPlainRect(const DrawItem& item, Vec2 localMin, Vec2 localMax, Color color);
  void drawRadial(const DrawItem& item, const CachedTexture& tex, Vec2 localMin, Vec2 localMax,
                  Color color);
  const CachedTexture* shapeTexture(const ShapeKey& key);
  const CachedTexture* pictureTexture(const std::string& name, int width, int height);
  SDL_Surface* pictureSource(const std::string& name);
  SDL_Texture* upload(SDL_Surface* surface);        // frees the surface
  SDL_Texture* uploadOpaque(SDL_Surface* surface);  // the same, for one with no clear pixel
  void setScaling(SDL_Texture* texture, bool moving);

  // renderer_damage.cpp
  PixelRect outputBoundsOf(const DrawItem& item) const;
  // The rectangle to draw again (empty: nothing changed), or none: draw the whole frame.
  // Remembers this frame's items for the next.
  std::optional<PixelRect> damagedArea(Color canvas);

  // sdl_renderer_frames.cpp
  SDL_Surface* framePictureSource(const std::string& name);
  std::string framePictureTag(const std::string& name) const;
  void freeFramePictures();

  // sdl_renderer_text.cpp
  void drawText(const DrawItem& item);
  void drawTextPlate(const Quad& q, float fontPixels, float alpha, Color plate);

  // sdl_renderer_lines.cpp
  void drawLine(const DrawItem& item);
  void drawParticles(const DrawItem& item);
  void copyCentered(const CachedTexture& tex, Vec2 center, float size, float angle, Color color);

  SDL_Renderer* renderer_;
  bool nearestWhileMoving_ = false;
  FontLibrary fonts_;
  TextureCache textures_;
  Viewport viewport_;
  Affine sceneToOutput_;
  Stats stats_;
  uint64_t frame_ = 0;
  bool settling_ = false;  // some widget of the last frame has not come to rest (see track)
  // Widgets not at rest in the last frame (drawn again in this one) and in this frame.
  std::unordered_set<const void*> unsettled_, unsettledNow_;
  // What the output shows, for a partial redraw: its items, their order, size, bars and style.
  bool keepsOutput_ = false;
  bool outputLost_ = true;
  std::unordered_map<const Component*, DrawnItem> drawn_;
  std::vector<const Component*> drawnOrder_;
  PixelRect drawnWhole_;
  Color drawnCanvas_;
  RenderStyle drawnStyle_;
  std::vector<PixelRect> itemBounds_;  // this frame's, by item
  std::optional<PixelRect> damage_;    // this frame's partial redraw
  std::vector<DrawItem> items_;
  std::optional<CanvasRect> currentClip_;
  bool clipSet_ = false;  // currentClip_ is what the SDL renderer has
  std::unordered_map<const void*, SizeTrack> sizes_;
  // Decoded pictures by name, so a picture drawn at a new size is not read from disk again.
  std::unordered_map<std::string, SDL_Surface*> pictures_;
  std::unordered_map<std::string, Color> pictureMeans_;  // kept when pictures_ starts afresh
  size_t pictureBytes_ = 0;
  std::unordered_set<std::string> missingPictures_;  // warned about once
  PictureDecoder decoder_;
  struct HeldFrame {
    SDL_Surface* surface = nullptr;
    uint64_t version = 0;
  };
  std::unordered_map<std::string, HeldFrame> frames_;  // frame pictures by name
};

}  // namespace engine
