#pragma once
// The settings popup's About line: every source of data the game shows or reads. Keep it in
// step with the README's credits.
inline constexpr const char* kAboutLine =
    "Words: SCOWL by Kevin Atkinson (MIT-style licence). Definitions: WordNet 3.0, "
    "Copyright 2006 Princeton University, under the WordNet 3.0 licence. Font: DejaVu Sans "
    "(free licence), found through fontconfig. Pictures, levels and sounds are made by "
    "Crosswheel's own tools.";
