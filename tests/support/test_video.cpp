/*
 * Encodes generated YUV frames and muxes them into an MP4. writeTestVideo sets up muxer, encoder
 * and file in that order, then passes each frame through drain, which moves finished packets into
 * the file. Once the muxer exists, a failed step clears ok, later steps are skipped, and the
 * shared cleanup still runs.
 */
#include "support/test_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace testsupport {

namespace {
// A null frame starts the flush. One frame may yield no packet or several, so the loop reads until
// the encoder has none ready.
bool drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame,
           AVPacket* packet) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  while (avcodec_receive_packet(codec, packet) == 0) {
    // The muxer may replace the stream's time base when the header is written, so timestamps are
    // converted from encoder ticks.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
  return true;
}
}  // namespace

bool writeTestVideo(const std::filesystem::path& file, int frames, int width, int height, int fps) {
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()) < 0) return false;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
  AVCodecContext* codec = stream ? avcodec_alloc_context3(encoder) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool ok = codec && frame && packet;
  if (ok) {
    codec->width = width;
    codec->height = height;
    codec->time_base = {1, fps};
    codec->framerate = {fps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 4;
    // Must be set before avcodec_open2, so the codec headers land in the extradata copied to the
    // stream.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
         avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    stream->time_base = codec->time_base;
  }
  ok = ok && avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) >= 0 &&
       avformat_write_header(format, nullptr) >= 0;
  if (ok) {
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  for (int i = 0; ok && i < frames; ++i) {
    // The encoder may still hold the previous buffer; this gives the frame its own copy before
    // redrawing.
    ok = av_frame_make_writable(frame) >= 0;
    for (int y = 0; ok && y < height; ++y)
      for (int x = 0; x < width; ++x)
        frame->data[0][y * frame->linesize[0] + x] = (x + y + i * 8) & 0xFF;
    for (int y = 0; ok && y < height / 2; ++y)
      for (int x = 0; x < width / 2; ++x) {
        frame->data[1][y * frame->linesize[1] + x] = 128;
        frame->data[2][y * frame->linesize[2] + x] = static_cast<uint8_t>(64 + i * 4);
      }
    // Counted in ticks of 1/fps: at 12 fps, frame 6 shows at 0.5 s.
    frame->pts = i;
    ok = ok && drain(codec, format, stream, frame, packet);
  }
  ok = ok && drain(codec, format, stream, nullptr, packet) && av_write_trailer(format) >= 0;
  if (format && format->pb) avio_closep(&format->pb);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_free_context(format);
  return ok;
}

}  // namespace testsupport
