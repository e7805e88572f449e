// The game's data folder (the store and the saves) lives in IndexedDB. It is read into the
// page's file system before the game starts; the game asks for a copy back after the frames
// in which it committed something, and the page makes one when it is hidden or closed. One
// copy runs at a time; a request meanwhile makes one more after it, so no commit is left out.
(function () {
  "use strict";
  var Module = (window.Module = window.Module || {});
  var HOME = "/home/web_user";
  // The game's runtime, once its script has run (the scripts here run before it).
  function runtime(name) {
    return Module[name] || window[name];
  }

  // The folders the game will use: as given on its command line, else where it looks by
  // default.
  function folderArgument(name, fallback) {
    var args = Module.arguments || [];
    for (var i = 0; i < args.length; ++i) {
      if (args[i] === name && i + 1 < args.length) return args[i + 1];
      if (args[i].indexOf(name + "=") === 0) return args[i].slice(name.length + 1);
    }
    return fallback;
  }

  var state = {
    folders: [],
    loaded: false,
    running: false,
    queued: false,
    copies: 0,
    failures: 0,
    problem: "",
  };

  function note(text) {
    state.problem = text;
    console.warn("saves: " + text);
  }

  function publish() {
    var page = document.documentElement.dataset;
    page.storekeeperSaves = state.loaded ? "loaded" : "loading";
    page.storekeeperSavesCopies = String(state.copies);
    page.storekeeperSavesBusy = state.running || state.queued ? "yes" : "no";
  }

  function sync(reason) {
    // A tab that does not play must never copy its stale folder over the playing tab's.
    if (!state.loaded || !(window.storekeeperLock && window.storekeeperLock.held)) return;
    if (state.running) {
      state.queued = true;
      publish();
      return;
    }
    state.running = true;
    publish();
    runtime("FS").syncfs(false, function (error) {
      state.running = false;
      if (error) {
        state.failures += 1;
        note("could not keep the saves in the browser's storage (" + reason + "): " + error);
      } else {
        state.copies += 1;
      }
      if (state.queued) {
        state.queued = false;
        sync("queued");
      }
      publish();
    });
  }

  Module.storekeeperSaves = {
    sync: sync,
    state: function () {
      return JSON.parse(JSON.stringify(state));
    },
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    state.folders = [
      folderArgument("--data-dir", HOME + "/.local/share/storekeeper"),
      folderArgument("--config-dir", HOME + "/.config/storekeeper"),
    ];
    var FS = runtime("FS");
    state.folders.forEach(function (folder) {
      FS.mkdirTree(folder);
      FS.mount(runtime("IDBFS"), {}, folder);
    });
    publish();
    runtime("addRunDependency")("storekeeper-saves");
    var lock = window.storekeeperLock;
    (lock ? lock.acquired : Promise.resolve()).then(function () {
      FS.syncfs(true, function (error) {
        // Without the browser's storage (a private window may refuse it) the game still
        // plays; its saves last only as long as the page.
        if (error) note("could not read the saves from the browser's storage: " + error);
        state.loaded = true;
        publish();
        runtime("removeRunDependency")("storekeeper-saves");
      });
    });
  });

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") sync("hidden");
  });
  window.addEventListener("pagehide", function () {
    sync("closed");
  });
})();
