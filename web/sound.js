// The game's sound in a phone's browser. A browser holds sound back until the player touches
// the page, and a phone stops it again when the page is hidden (another app, the screen
// locked) or interrupted (a call). SDL resumes its audio only at the first touch, key or
// click, once. So each audio the game makes is kept here, and every touch, key or click while
// one is stopped resumes it, as does showing the page again (refused without a touch on some
// phones: then the next touch does it).
(function () {
  "use strict";
  var Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  var Module = (window.Module = window.Module || {});
  var made = [];

  // Every audio context made after this line is the game's (SDL makes its own when the sound
  // opens, and again when it is opened anew).
  function Kept(options) {
    var context = new Native(options);
    made.push(context);
    return context;
  }
  Kept.prototype = Native.prototype;
  window.AudioContext = Kept;
  if (window.webkitAudioContext) window.webkitAudioContext = Kept;

  function contexts() {
    var all = made.filter(function (context) {
      return context.state !== "closed";
    });
    made = all.slice();
    var sdl = Module.SDL2 && Module.SDL2.audioContext;
    if (sdl && all.indexOf(sdl) < 0 && sdl.state !== "closed") all.push(sdl);
    return all;
  }

  function resumeSound() {
    contexts().forEach(function (context) {
      if (context.state === "suspended" || context.state === "interrupted") {
        // Refused without a touch on some phones: the next touch asks again. (Older Safari
        // gives no promise back.)
        var asked = context.resume();
        if (asked && asked.catch) asked.catch(function () {});
      }
    });
  }

  // Captured on the window, ahead of the game's own handlers, so none of theirs can hide it.
  // The browsers differ on which of a touch's events may start sound: each asks.
  ["touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "keydown", "click"].forEach(
    function (name) {
      window.addEventListener(name, resumeSound, { capture: true, passive: true });
    },
  );
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible") resumeSound();
  });
  window.addEventListener("pageshow", resumeSound);
})();
