// The web build keeps the game's folders (the data folder with the save store, the state folder
// with the events, the config folder with the settings) in the page's localStorage, one key per
// file holding the whole file, so that a reload finds them as they were. The in-memory file
// system stays the game's view of them: before main runs, every stored file is put back in
// place, and from then on the file system's own calls keep the keys in step.
//   - A rename stores the file under its new name first, in one setItem, and only then renames
//     it, so the atomic writes (a temporary file renamed into place) stay atomic in storage; a
//     rename the storage refuses fails with ENOSPC, and the writer reports it as a full disk.
//   - A file written or truncated in place (the events file grows line by line) is stored whole
//     at the end of the browser's task, once however many writes it took.
//   - A removed file loses its key.
// The log stays out (it is rewritten with every line). The state folder's files (the events)
// may only take up so much of the page's storage together; past that they stay in memory, so
// that they never crowd out the preferences and the save store.
#include <emscripten.h>

#include <string>

#include "engine/paths.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, cw_files_keep, (const char* rootList, const char* boundedRoot), {
  if (typeof window === 'undefined' || !window.localStorage || typeof FS === 'undefined') return;
  const prefix = 'crosswheel-file:';
  const budget = 2 * 1024 * 1024;  // characters of the bounded folder's files together
  const roots = UTF8ToString(rootList).split('\n').filter(function(root) { return root; });
  const bounded = UTF8ToString(boundedRoot) + '/';
  const kept = function(path) {
    if (typeof path !== 'string' || path.endsWith('.log')) return false;
    return roots.some(function(root) { return path.startsWith(root + '/'); });
  };
  const sizes = new Map();  // path -> characters stored for it
  let total = 0;  // of the bounded folder's files
  const counted = function(path) { return path.startsWith(bounded); };
  const toText = function(bytes) {
    let text = "";
    for (let at = 0; at < bytes.length; at += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    return text;
  };
  const toBytes = function(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  };
  // Stores the file at `from` under `path`'s key; false when the storage refuses it.
  const store = function(path, from) {
    let bytes;
    try {
      bytes = FS.readFile(from);
    } catch (e) {
      return true;  // gone or a folder: nothing to keep
    }
    const before = sizes.get(path) || 0;
    if (counted(path) && total - before + bytes.length > budget) return false;
    const text = toText(bytes);
    try {
      localStorage.setItem(prefix + path, text);
    } catch (e) {
      return false;
    }
    if (counted(path)) total += text.length - before;
    sizes.set(path, text.length);
    return true;
  };
  const forget = function(path) {
    if (!sizes.has(path)) return;
    try { localStorage.removeItem(prefix + path); } catch (e) {}
    if (counted(path)) total -= sizes.get(path);
    sizes.delete(path);
  };

  // Put back what a previous visit stored.
  for (let i = 0; i < localStorage.length; ++i) {
    const key = localStorage.key(i);
    if (!key || !key.startsWith(prefix)) continue;
    const path = key.substring(prefix.length);
    const text = localStorage.getItem(key);
    if (!kept(path) || text === null) continue;
    try {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, toBytes(text));
      sizes.set(path, text.length);
      if (counted(path)) total += text.length;
    } catch (e) {
    }
  }

  const changed = new Set();
  let flushing = false;
  const flush = function() {
    flushing = false;
    changed.forEach(function(path) {
      if (FS.analyzePath(path).exists) store(path, path);
      else forget(path);
    });
    changed.clear();
  };
  const touch = function(path) {
    if (!kept(path)) return;
    changed.add(path);
    if (!flushing) {
      flushing = true;
      queueMicrotask(flush);
    }
  };
  const pathOf = function(node) { return typeof node === 'string' ? node : FS.getPath(node); };

  const write = FS.write;
  FS.write = function(stream) {
    const written = write.apply(FS, arguments);
    touch(stream.path);
    return written;
  };
  const truncate = FS.truncate;
  FS.truncate = function(node) {
    truncate.apply(FS, arguments);
    touch(pathOf(node));
  };
  const ftruncate = FS.ftruncate;
  FS.ftruncate = function(fd) {
    ftruncate.apply(FS, arguments);
    const stream = FS.getStream(fd);
    if (stream) touch(stream.path);
  };
  const rename = FS.rename;
  FS.rename = function(from, to) {
    const fromKept = kept(from), toKept = kept(to);
    let folder = false;
    try { folder = FS.isDir(FS.stat(from).mode); } catch (e) {}
    if (toKept && !folder && !store(to, from)) throw new FS.ErrnoError(51);  // ENOSPC
    try {
      rename.apply(FS, arguments);
    } catch (e) {
      touch(to);  // stored ahead: store what the file there really holds
      throw e;
    }
    changed.delete(to);
    if (folder) {
      Array.from(sizes.keys()).forEach(function(path) {
        if (!path.startsWith(from + '/')) return;
        forget(path);
        touch(to + path.substring(from.length));
      });
    } else if (fromKept) {
      changed.delete(from);
      forget(from);
    }
  };
  const unlink = FS.unlink;
  FS.unlink = function(path) {
    unlink.apply(FS, arguments);
    changed.delete(path);
    forget(path);
  };
});
// clang-format on

// Before main: the settings, the log and the stores are opened first thing there.
[[maybe_unused]] const bool g_filesKept = [] {
  const std::string roots = Paths::dataDir().string() + "\n" + Paths::stateDir().string() + "\n" +
                            Paths::configDir().string();
  cw_files_keep(roots.c_str(), Paths::stateDir().string().c_str());
  return true;
}();

}  // namespace
}  // namespace engine
