// The game's files are kept by a service worker, so the game starts again without a network.
(function () {
  "use strict";
  if (!("serviceWorker" in navigator)) return;
  window.addEventListener("load", function () {
    // Each start also asks for a newer build: one found takes over, and the next start is it.
    navigator.serviceWorker
      .register("sw.js")
      .then(function (registration) {
        return registration.update();
      })
      .catch(function (error) {
        console.warn("offline: the game's files could not be kept for offline play: " + error);
      });
  });
})();
