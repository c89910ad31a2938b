#pragma once
// A tiny MP4 made at test time with libav's own MPEG-4 encoder: `frames` frames of a moving
// gradient at `fps`, so no video file has to live in the repository.
#include <filesystem>

namespace testsupport {

bool writeTestVideo(const std::filesystem::path& file, int frames = 12, int width = 64,
                    int height = 48, int fps = 12);

}  // namespace testsupport
