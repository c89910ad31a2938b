// The libav side of the video decoder, built as the module crosswheel-video.so so that the game
// loads libavformat, libavcodec and libswscale only when a video first plays (video_codec.h).
#include "engine/video/video_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <mutex>

namespace engine::video {

namespace {
// Frames larger than this are refused: a hostile file must not make us allocate gigabytes.
constexpr int kMaxSide = 4096;

// av_strerror() fills the buffer with a general text even for codes it does not know.
std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Decodes on demand: open() once, then next() for one RGBA frame at a time until it returns false.
// At the end of the video next() leaves error as it was, so pass an empty one to tell the end from
// a fault.
class LibavCodec : public Codec {
 public:
  LibavCodec();
  bool open(const std::filesystem::path& file, std::string& error) override;
  bool next(VideoFrame& frame, std::string& error) override;
  int width() const override;
  int height() const override;
  double duration() const override;

 private:
  struct State;
  bool receive(VideoFrame& frame, std::string& error);
  std::unique_ptr<State> s_;
};

}  // namespace

// Owns the libav objects of one open file. The free functions accept null, so open() can give up
// at any step and leave the cleanup to the destructor.
struct LibavCodec::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  // Seconds per timestamp tick.
  double timeBase = 0;
  // Set once no more packets can be read; the decoder may still hold frames.
  bool draining = false;
  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

LibavCodec::LibavCodec() {
  // libav would print to the terminal; our callers report faults through error() instead.
  static std::once_flag quiet;
  // The log level holds for the whole process, so setting it once is enough for every codec.
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
}
bool LibavCodec::open(const std::filesystem::path& file, std::string& error) {
  // Opening again frees the previous file's state first or last, but in any case through the
  // destructor.
  s_ = std::make_unique<State>();
  error.clear();
  auto fail = [this, &error](std::string why) {
    error = std::move(why);
    // Without a state, width(), height() and duration() return 0 and next() returns false.
    s_.reset();
    return false;
  };
  if (int rc = avformat_open_input(&s_->format, file.c_str(), nullptr, nullptr); rc < 0)
    return fail("cannot open: " + avError(rc));
  if (int rc = avformat_find_stream_info(s_->format, nullptr); rc < 0)
    return fail("no stream info: " + avError(rc));
  const AVCodec* decoder = nullptr;
  s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s_->stream < 0 || !decoder) return fail("no video stream");
  AVStream* stream = s_->format->streams[s_->stream];
  s_->codec = avcodec_alloc_context3(decoder);
  // Copies what the container knows of the stream, such as the frame size, into the decoder before
  // it is opened.
  if (!s_->codec || avcodec_parameters_to_context(s_->codec, stream->codecpar) < 0)
    return fail("no decoder context");
  if (int rc = avcodec_open2(s_->codec, decoder, nullptr); rc < 0)
    return fail("cannot open the decoder: " + avError(rc));
  // At the limit, one RGBA frame takes 4096 * 4096 * 4 bytes, which is 64 MiB.
  if (s_->codec->width <= 0 || s_->codec->height <= 0 || s_->codec->width > kMaxSide ||
      s_->codec->height > kMaxSide)
    return fail("unusable frame size");
  s_->timeBase = av_q2d(stream->time_base);
  s_->packet = av_packet_alloc();
  s_->frame = av_frame_alloc();
  if (!s_->packet || !s_->frame) return fail("out of memory");
  return true;
}

int LibavCodec::width() const { return s_ ? s_->codec->width : 0; }
int LibavCodec::height() const { return s_ ? s_->codec->height : 0; }

double LibavCodec::duration() const {
  // An unknown duration is AV_NOPTS_VALUE, a negative number, so it also ends up as 0.
  if (!s_ || s_->format->duration <= 0) return 0;
  return static_cast<double>(s_->format->duration) / AV_TIME_BASE;
}

bool LibavCodec::receive(VideoFrame& out, std::string& error) {
  AVFrame* f = s_->frame;
  if (f->width != s_->codec->width || f->height != s_->codec->height) {
    error = "frame size changed";
    return false;
  }
  // Keeps the scaler while size and pixel format stay the same and replaces it when they change.
  // Source and target sizes are equal, so only the pixel format is converted.
  s_->scaler = sws_getCachedContext(s_->scaler, f->width, f->height,
                                    static_cast<AVPixelFormat>(f->format), f->width, f->height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s_->scaler) {
    error = "cannot convert the frame";
    return false;
  }
  out.width = f->width;
  out.height = f->height;
  out.rgba.resize(static_cast<size_t>(f->width) * f->height * 4);
  // RGBA is packed into a single plane with no padding between rows; the other entries stay
  // unused.
  uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {f->width * 4, 0, 0, 0};
  sws_scale(s_->scaler, f->data, f->linesize, 0, f->height, planes, strides);
  const int64_t pts = f->best_effort_timestamp;
  // With a time base of 1/90000, a timestamp of 180000 becomes 2 s. A frame without one keeps the
  // time already in `out`.
  out.time = pts == AV_NOPTS_VALUE ? out.time : pts * s_->timeBase;
  av_frame_unref(f);
  return true;
}

bool LibavCodec::next(VideoFrame& out, std::string& error) {
  if (!s_) return false;
  for (;;) {
    // Asks for a frame before feeding, as one packet can yield several frames or none. EAGAIN
    // means the decoder wants more input.
    int rc = avcodec_receive_frame(s_->codec, s_->frame);
    if (rc == 0) return receive(out, error);
    if (rc == AVERROR_EOF) return false;
    if (rc != AVERROR(EAGAIN)) {
      error = "decoding failed: " + avError(rc);
      return false;
    }
    if (s_->draining) return false;
    // Feed the decoder the next packet of our stream.
    for (;;) {
      rc = av_read_frame(s_->format, s_->packet);
      if (rc < 0) {
        s_->draining = true;
        // A null packet tells the decoder that the input is over; the outer loop then collects the
        // frames it held back, until AVERROR_EOF.
        avcodec_send_packet(s_->codec, nullptr);
        break;
      }
      const bool ours = s_->packet->stream_index == s_->stream;
      if (ours) rc = avcodec_send_packet(s_->codec, s_->packet);
      // Each packet read has to be released before the next read, including those of other
      // streams, such as sound.
      av_packet_unref(s_->packet);
      if (!ours) continue;
      if (rc < 0 && rc != AVERROR(EAGAIN)) {
        error = "bad packet: " + avError(rc);
        return false;
      }
      break;
    }
  }
}

}  // namespace engine::video

// C linkage gives the module a plain symbol name to look up. The caller owns the codec and must
// delete it before unloading the module, which holds its code.
extern "C" engine::video::Codec* crosswheel_make_video_codec() {
  return new engine::video::LibavCodec();
}
