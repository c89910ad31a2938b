#pragma once
// Files the web page fetches beside the module while the game runs, for data the first screen
// does not need: the file lands whole in the in-memory file system (written beside its place
// and renamed into it), so a reader finds either nothing or all of it.
#include <string>

namespace engine {

// Starts fetching `url` (relative to the page) into `file` unless that is under way or done;
// a failed fetch may be started again by a later call.
void fetchIntoFile(const std::string& url, const std::string& file);
// The same, once the player has made a first gesture (the way to the first level) and the
// page has had a few quiet seconds since.
void fetchIntoFileAfterFirstGesture(const std::string& url, const std::string& file);

}  // namespace engine
