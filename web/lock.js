// One tab plays: two tabs on one data folder would write over each other's saves. The game
// starts only once this tab holds the lock, kept for the page's life; a later tab says the
// game is open elsewhere and plays nothing.
(function () {
  "use strict";
  var Module = (window.Module = window.Module || {});
  var NAME = "storekeeper";
  var MESSAGE = "Storekeeper is open in another tab";

  var settle;
  var lock = {
    held: false,
    refused: false,
    how: "",
    acquired: new Promise(function (resolve) {
      settle = resolve;
    }),
  };
  window.storekeeperLock = lock;

  function holding(how) {
    lock.held = true;
    lock.how = how;
    document.documentElement.dataset.storekeeperLock = "held";
    settle();
  }

  function refuse() {
    lock.refused = true;
    document.documentElement.dataset.storekeeperLock = "refused";
    var note = document.getElementById("another-tab");
    if (!note) {
      note = document.createElement("div");
      note.id = "another-tab";
      note.setAttribute("role", "alert");
      (document.body || document.documentElement).appendChild(note);
    }
    note.textContent = MESSAGE;
    note.hidden = false;
    ["canvas", "loading"].forEach(function (id) {
      var element = document.getElementById(id);
      if (element) element.hidden = true;
    });
  }

  // Where Web Locks are missing, the first tab answers on a channel to every tab that asks.
  function byChannel() {
    if (!("BroadcastChannel" in window)) {
      holding("alone");
      return;
    }
    var channel = new BroadcastChannel(NAME);
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === "who-plays?" && lock.held) channel.postMessage("playing");
      else if (event.data === "playing" && !lock.held) answered = true;
    };
    channel.postMessage("who-plays?");
    setTimeout(function () {
      if (answered) refuse();
      else holding("channel");
    }, 300);
  }

  function request() {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks
        .request(NAME, { ifAvailable: true }, function (held) {
          if (!held) {
            refuse();
            return undefined;
          }
          holding("web-lock");
          // Never settles: the lock goes with the page.
          return new Promise(function () {});
        })
        .catch(byChannel);
    } else {
      byChannel();
    }
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    (Module.addRunDependency || window.addRunDependency)("storekeeper-lock");
    lock.acquired.then(function () {
      (Module.removeRunDependency || window.removeRunDependency)("storekeeper-lock");
    });
  });
  request();
})();
