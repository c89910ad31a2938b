/*
 * Fixed name tables, looked up by theme row and then by variant or member position, so all three
 * must keep the same theme order. Group 30, for example, has theme 30 % 23 = 7 and variant 30 / 23
 * = 1: "mountain" and "Alpine Meadow". The group table covers groups 0 to 91; group 92 would ask
 * for variant 4, past the end of its row. Member names repeat: groups 7 and 30 share one row, and
 * "Echo" stands in two themes, so a member name alone does not identify a member. A row with too
 * few names still compiles and leaves empty views at its end.
 */
#pragma once
// Display names of our own for the 78 groups (four per theme, used in theme order) and short
// member names per theme.
#include <array>
#include <string_view>

namespace levelgen {

// Theme keys without "grp_", in the catalogue's theme order.
inline constexpr std::array<std::string_view, 23> kThemeNames = {
    "sunrise", "forest", "desert", "ocean",  "canyon",    "sky",     "tropic",  "mountain",
    "winter",  "flora",  "autumn", "jungle", "fields",    "lakes",   "rainbow", "outback",
    "frost",   "timber", "hills",  "mist",   "starlight", "reflect", "beach"};

// kGroupNames[theme][variant]: group g has theme g % 23 and variant g / 23.
inline constexpr std::array<std::array<std::string_view, 4>, 23> kGroupNames = {{
    {"Morning Light", "First Rays", "Golden Dawn", "Daybreak"},
    {"Whispering Pines", "Mossy Trail", "Deep Woods", "Fern Hollow"},
    {"Shifting Dunes", "Heat Shimmer", "Sandstone Road", "Oasis Nights"},
    {"Open Sea", "Tide Pools", "Coral Deep", "Harbor Lights"},
    {"Red Cliffs", "Echo Gorge", "River Bend", "Painted Walls"},
    {"Cloud Drift", "Blue Yonder", "High Winds", "Kite Season"},
    {"Palm Shade", "Island Breeze", "Mango Coast", "Lagoon"},
    {"Summit Path", "Alpine Meadow", "Granite Peak", "Ridge Walk"},
    {"First Snow", "Frozen Pond", "Warm Hearth", "Icicle Lane"},
    {"Blossom Way", "Petal Garden", "Wildflowers", "Greenhouse"},
    {"Falling Leaves", "Orchard Lane", "Amber Road", "Cider Days"},
    {"Vine Tangle", "Rainforest", "Green Canopy", "Jungle Ruins"},
    {"Wheat Rows", "Meadowlark", "Hay Bales", "Sunflower Farm"},
    {"Still Water", "Loon Call", "Lakeside", "Misty Shore"},
    {"Light Prism", "Color Arc", "After the Rain", "Seven Hues"},
    {"Red Earth", "Dusty Track", "Bush Camp", "Far Horizon"},
    {"Hoarfrost", "Crystal Morning", "Cold Snap", "Glacier"},
    {"Log Cabin", "Sawmill", "Cedar Lodge", "Woodpile"},
    {"Rolling Hills", "Green Slopes", "Shepherd Rise", "Hilltop"},
    {"Morning Fog", "Veiled Valley", "Soft Haze", "Drizzle"},
    {"Night Sky", "Constellations", "Rising Moon", "Shooting Star"},
    {"Mirror Lake", "Still Pool", "Glassy Bay", "Silver Pane"},
    {"Sandcastle", "Seashells", "Sunny Shore", "Dune Path"},
}};

// kMemberNames[theme][k]: member k of a group (cycling).
inline constexpr std::array<std::array<std::string_view, 6>, 23> kMemberNames = {{
    {"Glow", "Blush", "Gleam", "Ember", "Halo", "Lark"},
    {"Fern", "Moss", "Pine", "Oak", "Birch", "Cedar"},
    {"Dune", "Cactus", "Mesa", "Sand", "Sirocco", "Camel"},
    {"Wave", "Reef", "Tide", "Shell", "Current", "Gull"},
    {"Ledge", "Arch", "Butte", "Echo", "Rapids", "Ochre"},
    {"Breeze", "Cirrus", "Azure", "Swallow", "Gust", "Zenith"},
    {"Palm", "Orchid", "Parrot", "Coconut", "Hibiscus", "Surf"},
    {"Peak", "Pass", "Crag", "Scree", "Eagle", "Cairn"},
    {"Flake", "Sled", "Mitten", "Drift", "Pinecone", "Cocoa"},
    {"Tulip", "Daisy", "Lily", "Poppy", "Iris", "Violet"},
    {"Maple", "Acorn", "Russet", "Pumpkin", "Harvest", "Hazel"},
    {"Liana", "Toucan", "Mango", "Jaguar", "Monsoon", "Banyan"},
    {"Barley", "Clover", "Furrow", "Meadow", "Scarecrow", "Barn"},
    {"Reed", "Heron", "Ripple", "Pebble", "Canoe", "Dock"},
    {"Red", "Orange", "Yellow", "Green", "Blue", "Indigo"},
    {"Dingo", "Billabong", "Gum Tree", "Emu", "Saltbush", "Ranch"},
    {"Rime", "Sleet", "Crystal", "Chill", "Sparkle", "Icefall"},
    {"Plank", "Beam", "Bark", "Timber", "Chisel", "Resin"},
    {"Slope", "Knoll", "Hedge", "Stile", "Lamb", "Windmill"},
    {"Vapor", "Dew", "Veil", "Cloud", "Hush", "Silver"},
    {"Comet", "Nova", "Orbit", "Lunar", "Nebula", "Aurora"},
    {"Mirror", "Glint", "Shimmer", "Echo", "Pool", "Calm"},
    {"Shore", "Dune Grass", "Seagull", "Pier", "Starfish", "Lighthouse"},
}};

// A number of its own, not derived from kGroupNames, whose rows also hold four entries: changing
// one leaves the other as it was. Over the 23 themes it comes to 4 * 23 = 92. An index within a
// theme runs from 0 to 3, so a running number has to be wrapped with % 4 first, as 5 becomes 1.
inline constexpr int kPicturesPerTheme = 4;

}  // namespace levelgen
