// Runs inside the game's module before it starts: where the game's files outlive the page.
//
// The game keeps its save file and settings under the home folder (~/.local/share/vantry and
// ~/.config/vantry). Here that folder is the browser's IndexedDB: its files are read in before
// the game starts, and the game sends them back after every file it writes
// (Module.vantryPersist). When the page is hidden or left the game saves as if it quit, since a
// page is never told that it closes, and the files are kept as below.
var VANTRY_HOME = "/home/web_user";
// A page that is going away (closed, reloaded, left) gets no more turns of its event loop, and
// IndexedDB answers only in a later one: a copy started then never lands. So the files are also
// kept in localStorage, which writes at once, and put back over the folder at the next visit.
var VANTRY_EXIT_COPY = "vantry-files-at-exit";
var VANTRY_EXIT_COPY_MAX = 1 << 20;  // bytes of one file; screenshots and the like stay out

function keepForNextVisit() {
  var files = {};
  var walk = function (dir) {
    FS.readdir(dir).forEach(function (name) {
      if (name === "." || name === "..") return;
      var path = dir + "/" + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        walk(path);
      } else if (FS.isFile(stat.mode) && stat.size <= VANTRY_EXIT_COPY_MAX) {
        var bytes = FS.readFile(path), text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        files[path] = btoa(text);
      }
    });
  };
  try {
    walk(VANTRY_HOME);
    localStorage.setItem(VANTRY_EXIT_COPY, JSON.stringify(files));
  } catch (error) {
    console.warn("vantry: the game's files could not be kept for the next visit: " + error);
  }
}

function restoreFromLastVisit() {
  var kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(VANTRY_EXIT_COPY) || "null");
  } catch (error) {
    console.warn("vantry: the files kept at the last visit are damaged: " + error);
  }
  if (!kept || typeof kept !== "object") return false;
  Object.keys(kept).forEach(function (path) {
    if (path.indexOf(VANTRY_HOME + "/") !== 0 || path.indexOf("/../") >= 0) return;
    try {
      var text = atob(kept[path]), bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes);
    } catch (error) {
      console.warn("vantry: " + path + " could not be put back: " + error);
    }
  });
  return true;
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mount(IDBFS, {}, VANTRY_HOME);
  addRunDependency("vantry-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("vantry: the saved files could not be read from the browser: " + error);
    // The copy from the moment the last visit ended is the newest; it goes to IndexedDB too.
    if (restoreFromLastVisit()) {
      FS.syncfs(false, function (error) {
        if (!error) localStorage.removeItem(VANTRY_EXIT_COPY);
        removeRunDependency("vantry-storage");
      });
    } else {
      removeRunDependency("vantry-storage");
    }
  });
});

(function () {
  var busy = false;
  var again = false;
  var started = false;
  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(function () {
    started = true;
  });
  // One copy at a time; calls while one runs make one more copy afterwards.
  Module["vantryPersist"] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.warn("vantry: the game's files could not be stored in the browser: " + error);
      if (again) {
        again = false;
        Module["vantryPersist"]();
        return;
      }
      // IndexedDB now holds everything written so far, the copy kept at leaving included.
      if (!error) localStorage.removeItem(VANTRY_EXIT_COPY);
      if (Module["vantryPersisted"]) Module["vantryPersisted"](error || null);
    });
  };

  function pageHidden() {
    // The game saves as when it quits: its files are written now, then kept.
    if (started) Module["_vantry_page_hidden"]();
    keepForNextVisit();
    Module["vantryPersist"]();
  }
  addEventListener("pagehide", pageHidden);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") pageHidden();
  });
})();
