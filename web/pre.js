// Runs inside the game's module before it starts: where the game's files outlive the page.
//
// The game keeps its save file and settings under the home folder (~/.local/share/vantry and
// ~/.config/vantry). Here that folder is the browser's IndexedDB: its files are read in before
// the game starts, and the game sends them back after every file it writes
// (Module.vantryPersist) and when the page is hidden or left, since a page is never told that
// it closes.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var home = "/home/web_user";
  FS.mount(IDBFS, {}, home);
  addRunDependency("vantry-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("vantry: the saved files could not be read from the browser: " + error);
    removeRunDependency("vantry-storage");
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
      } else if (Module["vantryPersisted"]) {
        Module["vantryPersisted"](error || null);
      }
    });
  };

  function pageHidden() {
    // The game saves as when it quits, which writes and persists its files.
    if (started) Module["_vantry_page_hidden"]();
    Module["vantryPersist"]();
  }
  addEventListener("pagehide", pageHidden);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") pageHidden();
  });
})();
