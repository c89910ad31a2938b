/*
 * Turns the view tree into a run of calls on the page's cwCanvas object. render() opens the frame,
 * fits the viewport to the size the page reports, then walks the draw list in order, switching the
 * clip and handing each item to the draw method for its kind; the bars come last. The draw methods
 * pack their numbers into the shared params_ array, whose order must match what the script side
 * reads. They also rely on viewport_, sceneToOutput_ and clip_, which render() sets before the
 * first item.
 */
#include "engine/web/canvas_renderer.h"

#include <emscripten.h>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/render_style.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {
namespace {

// The canvas.js side; every call reads its numbers from one float array.
// clang-format off
EM_JS(int, cw_canvas_begin, (float r, float g, float b), { return cwCanvas.begin(r, g, b); });
EM_JS(int, cw_canvas_height, (), { return cwCanvas.height(); });
// HEAPF32 is indexed by float, not by byte, so the address is divided by four: byte 4096 is
// element 1024. The array is refilled for the next item, so its numbers hold only during the call.
EM_JS(void, cw_canvas_clip, (const float* p), { cwCanvas.clip(HEAPF32, p >> 2); });
EM_JS(void, cw_canvas_unclip, (), { cwCanvas.unclip(); });
EM_JS(void, cw_canvas_bars, (const float* p), { cwCanvas.bars(HEAPF32, p >> 2); });
EM_JS(void, cw_canvas_image, (const float* p, int picture),
      { cwCanvas.image(HEAPF32, p >> 2, picture); });
EM_JS(void, cw_canvas_text, (const float* p, const char* runs),
      { cwCanvas.text(HEAPF32, p >> 2, UTF8ToString(runs)); });
EM_JS(void, cw_canvas_line, (const float* p, int count),
      { cwCanvas.line(HEAPF32, p >> 2, count); });
EM_JS(void, cw_canvas_particles, (const float* p, int count, int star),
      { cwCanvas.particles(HEAPF32, p >> 2, count, star); });
// clang-format on
// A picture by name: its handle, the file read by the browser in the background.
// clang-format off
EM_JS(int, cw_canvas_picture, (const char* name, const char* file),
      { return cwCanvas.picture(UTF8ToString(name), UTF8ToString(file)); });
// clang-format on
// A picture whose pixels come from the game (video frames, downloaded images).
// clang-format off
EM_JS(int, cw_canvas_frame_picture,
      (const char* name, int w, int h, const uint8_t* rgba, double version),
      { return cwCanvas.framePicture(UTF8ToString(name), w, h, rgba, version); });
EM_JS(int, cw_canvas_video_picture, (const char* name),
      { return cwCanvas.videoPicture(UTF8ToString(name)); });
EM_JS(int, cw_canvas_mean_color, (int picture), { return cwCanvas.meanColor(picture); });
EM_JS(int, cw_canvas_pictures_loading, (), { return cwCanvas.loading(); });
// clang-format on

char hexDigit(int v) { return "0123456789abcdef"[v & 15]; }

// Dark text on a dark plate would vanish: in the plated style it is drawn white.
Color onPlate(Color c) {
  // Weighted brightness from 0 to 1: pure red gives 0.299 and turns white, yellow gives 0.886 and
  // stays. Alpha is kept either way.
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luma < 0.6f ? Color{1, 1, 1, c.a} : c;
}

void appendHexColor(std::string& out, Color c) {
  for (float v : {c.r, c.g, c.b, c.a}) {
    // Clamping keeps each channel within two hex digits, and adding 0.5 rounds to the nearest: 0.5
    // becomes 128, written "80".
    const int byte = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    out += hexDigit(byte >> 4);
    out += hexDigit(byte);
  }
}

}  // namespace

void CanvasRenderer::pushMap(const DrawItem& item) {
  // The item's transform applies first, then the scene's map to pixels; swapping the operands
  // would misplace the item.
  const Affine m = sceneToOutput_ * item.transform;
  params_.insert(params_.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
}

void CanvasRenderer::pushColor(Color c) { params_.insert(params_.end(), {c.r, c.g, c.b, c.a}); }

int CanvasRenderer::pictureHandle(const std::string& name) {
  // A video of this name wins over a frame picture, and that over a resource file; -1 means none
  // of the three knows the name.
  if (const int video = cw_canvas_video_picture(name.c_str()); video >= 0) return video;
  if (const FramePicture* frame = engine::current().pictures.find(name))
    return cw_canvas_frame_picture(name.c_str(), frame->width, frame->height, frame->rgba.data(),
                                   static_cast<double>(frame->version));
  const auto file = engine::current().resources.path(name);
  return file ? cw_canvas_picture(name.c_str(), file->c_str()) : -1;
}

void CanvasRenderer::prefetchPicture(const std::string& name) {
  // The handle is dropped on purpose: looking it up is what makes the page start on the picture.
  if (!name.empty()) pictureHandle(name);
}

bool CanvasRenderer::settling() const { return cw_canvas_pictures_loading() > 0; }

void CanvasRenderer::render(const View& root, Vec2 canvasSize) {
  Color bar = letterbox.color;
  if (!letterbox.picture.empty()) {
    const int handle = pictureHandle(letterbox.picture);
    const int mean = handle >= 0 ? cw_canvas_mean_color(handle) : -1;
    // The mean is packed as 0xRRGGBB and multiplies the letterbox colour: white with 0x804020
    // gives about 0.50, 0.25, 0.13. A negative mean leaves the plain colour.
    if (mean >= 0)
      bar = {bar.r * static_cast<float>((mean >> 16) & 255) / 255.0f,
             bar.g * static_cast<float>((mean >> 8) & 255) / 255.0f,
             bar.b * static_cast<float>(mean & 255) / 255.0f, 1};
  }
  const int width = cw_canvas_begin(bar.r, bar.g, bar.b);
  const int height = cw_canvas_height();
  viewport_ = Viewport::fit(width, height, canvasSize);
  sceneToOutput_ = viewport_.sceneToOutput();
  clip_.reset();
  buildDrawList(root, items_);
  for (const DrawItem& item : items_) {
    // Skipped before applyClip, so an invisible item causes no clip change.
    if (item.opacity <= 0.001f) continue;
    applyClip(item.clip);
    switch (item.kind) {
      case DrawItem::Kind::Image:
        drawImage(item);
        break;
      case DrawItem::Kind::Text:
        drawText(item);
        break;
      case DrawItem::Kind::Line:
        drawLine(item);
        break;
      case DrawItem::Kind::Particles:
        drawParticles(item);
        break;
    }
  }
  // Closes a clip left by the last item, so that it does not carry over into the bars.
  applyClip(std::nullopt);
  params_.assign({viewport_.offsetX, viewport_.offsetY, viewport_.pixelWidth(),
                  viewport_.pixelHeight(), bar.r, bar.g, bar.b});
  cw_canvas_bars(params_.data());
}

void CanvasRenderer::applyClip(const std::optional<CanvasRect>& clip) {
  // Neighbouring items with an equal clip share the one already set, without any call to the page.
  if (clip.has_value() == clip_.has_value() &&
      (!clip || (clip->min == clip_->min && clip->max == clip_->max)))
    return;
  // The old clip is lifted before the new one is set, so at most one is in force and clips never
  // nest here.
  if (clip_) cw_canvas_unclip();
  clip_ = clip;
  if (!clip) return;
  // The y flip swaps top and bottom, so the corners are sorted again. At scale 0.5 in a 540 x 960
  // output, scene corners (-100, -100) and (100, 100) map to (220, 530) and (320, 430), sent as
  // 220, 430, 320, 530.
  const Vec2 a = sceneToOutput_.apply(clip->min), b = sceneToOutput_.apply(clip->max);
  params_.assign({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  cw_canvas_clip(params_.data());
}

void CanvasRenderer::drawImage(const DrawItem& item) {
  const Image& image = *item.image();
  const Color color = image.color.withAlpha(image.color.a * item.opacity);
  // A shape with a clear fill may still have a visible outline, so only one without an outline is
  // dropped here.
  if (color.a <= 0.002f && image.outlineWidth <= 0) return;
  const int picture = image.picture.empty() ? -1 : pictureHandle(image.picture);
  // From here on -1 stands for a plain shape; a named picture that cannot be found is left out
  // rather than drawn as a filled shape.
  if (!image.picture.empty() && picture < 0) return;
  // A shape's outline is the shape grown by its width, drawn underneath; wider in high contrast.
  const RenderStyle& style = engine::current().renderStyle;
  // The extra width is capped: with outlineScale 2 and outlineMaxExtra 3, a width of 2 becomes 4,
  // but a width of 4 becomes 7 instead of 8. Pictures get no outline.
  const float outline = image.picture.empty() && image.outlineWidth > 0
                            ? std::min(image.outlineWidth * style.outlineScale,
                                       image.outlineWidth + style.outlineMaxExtra)
                            : 0.0f;
  params_.clear();
  pushMap(item);                                                          // 0..5
  params_.insert(params_.end(), {item.size.x * 0.5f, item.size.y * 0.5f,  // 6, 7
                                 static_cast<float>(image.shape), image.cornerRadius,
                                 static_cast<float>(image.fillMethod), image.fillAmount,
                                 image.fillFromEnd ? 1.0f : 0.0f, image.fillClockwise ? 1.0f : 0.0f,
                                 image.preserveAspect ? 1.0f : 0.0f, outline});  // 8..15
  pushColor(color);                                                              // 16
  pushColor(image.outlineColor.withAlpha(image.outlineColor.a * item.opacity));  // 20
  // The flag tells the reader whether corner colours follow; without a gradient the array ends
  // here.
  params_.push_back(image.gradient ? 1.0f : 0.0f);                               // 24
  if (image.gradient)
    for (const Color& corner : *image.gradient) pushColor(corner);  // 25..40
  cw_canvas_image(params_.data(), picture);
}

void CanvasRenderer::drawText(const DrawItem& item) {
  const Text& text = *item.text();
  if (text.text().empty()) return;
  const float alpha = text.color.a * item.opacity;
  // This tests the text's own alpha, so a clear base colour hides marked runs as well.
  if (alpha <= 0.002f) return;
  const RenderStyle& style = engine::current().renderStyle;
  std::string runs;
  for (const TextRun& run : text.runs()) {
    // A marked run keeps its own colour and alpha even on a plate; only the others go through
    // onPlate.
    Color c = run.marked ? text.runColor(run) : style.textPlates ? onPlate(text.color) : text.color;
    c.a = run.marked ? c.a * item.opacity : alpha;
    // Each run is eight hex digits, its text and a separator: "Hi" in opaque red becomes
    // ff0000ffHi followed by \x1e.
    appendHexColor(runs, c);
    runs += run.text;
    runs += '\x1e';
  }
  params_.clear();
  pushMap(item);
  params_.insert(params_.end(),
                 {item.size.x * 0.5f, item.size.y * 0.5f, text.fontSize, text.bold ? 1.0f : 0.0f,
                  static_cast<float>(text.align), static_cast<float>(text.valign),
                  text.wrap ? 1.0f : 0.0f, text.lineSpacing,          // 8..13
                  style.textPlates ? 1.0f : 0.0f});                   // 14
  // The plate fades with both the text's alpha and the item's opacity.
  pushColor(style.plateColor.withAlpha(style.plateColor.a * alpha));  // 15
  cw_canvas_text(params_.data(), runs.c_str());
}

void CanvasRenderer::drawLine(const DrawItem& item) {
  const LineRenderer& line = *item.line();
  const std::vector<Vec2> points = line.canvasPoints();
  if (points.size() < 2) return;
  // No map is pushed for a line: its points are already in scene units and are turned into pixels
  // below. Widths and the join flag take 0..2, the two colours 3..10, and the points follow from
  // 11 in pairs.
  params_.clear();
  // Widths are layout units, drawn at the canvas's scale.
  params_.insert(params_.end(), {line.startWidth * viewport_.scale, line.endWidth * viewport_.scale,
                                 line.roundJoins ? 1.0f : 0.0f});
  pushColor(line.startColor.withAlpha(line.startColor.a * item.opacity));
  pushColor(line.endColor.withAlpha(line.endColor.a * item.opacity));
  for (const Vec2& p : points) {
    const Vec2 out = sceneToOutput_.apply(p);
    params_.insert(params_.end(), {out.x, out.y});
  }
  cw_canvas_line(params_.data(), static_cast<int>(points.size()));
}

void CanvasRenderer::drawParticles(const DrawItem& item) {
  const ParticleBurst& burst = *item.particles();
  if (burst.particles().empty()) return;
  params_.clear();
  pushMap(item);
  int count = 0;
  for (const Particle& p : burst.particles()) {
    const float alpha = burst.alphaOf(p) * p.color.a * item.opacity;
    // Faded particles are left out of both the array and the count, which must agree: ten
    // particles with three faded give a count of 7 and 6 + 7 * 8 = 62 floats. Positions stay in
    // the item's local units, since the map goes along.
    if (alpha <= 0.002f) continue;
    params_.insert(params_.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.r,
                                   p.color.g, p.color.b, alpha});
    ++count;
  }
  if (count > 0)
    cw_canvas_particles(params_.data(), count, burst.shape == ParticleBurst::Shape::Star ? 1 : 0);
}

}  // namespace engine
