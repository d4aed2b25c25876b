#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/services/files.h"

// Wraps FS.rename and FS.unlink for paths inside `folder`. localStorage holds text; the game's
// files are JSON.
EM_JS(int, robot_storage_mount, (const char* folderPtr, const char* prefixPtr), {
  const folder = UTF8ToString(folderPtr);
  const prefix = UTF8ToString(prefixPtr);
  let store;
  try {
    store = window.localStorage;
    store.getItem(prefix);
  } catch (e) {
    store = null;
  }
  try { FS.mkdir(folder); } catch (e) {}
  if (!store) return -1;
  let restored = 0;
  for (let i = 0; i < store.length; i++) {
    const key = store.key(i);
    if (!key || !key.startsWith(prefix)) continue;
    const name = key.substring(prefix.length);
    if (!name || name.indexOf("/") >= 0 || name === "." || name === "..") continue;
    FS.writeFile(folder + "/" + name, store.getItem(key));
    restored++;
  }
  const absolute = function(path) {
    const cwd = FS.cwd();
    return path.startsWith("/") ? path : (cwd.endsWith("/") ? cwd : cwd + "/") + path;
  };
  const inFolder = function(path) {
    const p = absolute(path);
    const slash = p.lastIndexOf("/");
    return p.substring(0, slash) === folder ? prefix + p.substring(slash + 1) : null;
  };
  const rename = FS.rename;
  FS.rename = function(from, to) {
    const toKey = inFolder(to);
    const fromKey = inFolder(from);
    if (toKey) {
      try {
        store.setItem(toKey, FS.readFile(from, {encoding: "utf8"}));
      } catch (e) {
        throw new FS.ErrnoError(28);  // ENOSPC: the atomic writer reports it, the game retries
      }
    }
    rename.call(FS, from, to);
    if (fromKey && fromKey !== toKey) store.removeItem(fromKey);
  };
  const unlink = FS.unlink;
  FS.unlink = function(path) {
    unlink.call(FS, path);
    const key = inFolder(path);
    if (key) store.removeItem(key);
  };
  return restored;
});

EM_JS(void, robot_storage_persist_once, (const char* prefixPtr), {
  // Beside the folder"s entries, not among them.
  const prefix = UTF8ToString(prefixPtr);
  const key = prefix.substring(0, prefix.length - 1) + ".persist-asked";
  try {
    if (!navigator.storage || !navigator.storage.persist || localStorage.getItem(key)) return;
    localStorage.setItem(key, "1");
    navigator.storage.persisted().then(function(already) {
      if (!already) return navigator.storage.persist();
    }).catch(function() {});
  } catch (e) {
  }
});

namespace platform {

int WebStorage::Mount() {
  const int restored = robot_storage_mount(kFolder, kKeyPrefix);
  if (restored < 0)
    engine::Log::Error("This browser keeps no local storage for the page: progress lasts for this visit only");
  return restored;
}

void WebStorage::AskToPersistOnce() { robot_storage_persist_once(kKeyPrefix); }

}  // namespace platform

// The browser's data folder is always the mirrored one: a page has no environment or home folder
// to look in (engine/services/user_data_folder.cpp is not in the web build).
std::string engine::Files::ResolveDataFolder() { return platform::WebStorage::kFolder; }
