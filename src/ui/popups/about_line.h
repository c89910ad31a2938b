#pragma once
// The settings popup's About line: every source of data the game shows or reads. Keep it in
// step with the README's credits.
// Short enough to stay readable (11 px) in the smallest window.
inline constexpr const char* kAboutLine =
    "Words: SCOWL by Kevin Atkinson (MIT-style licence). Definitions: WordNet 3.0, "
    "Copyright 2006 Princeton University (WordNet licence). Font: DejaVu Sans. Pictures, "
    "levels and sounds: Crosswheel's own tools.";
