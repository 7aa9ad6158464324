// The page around the game: the canvas sized to the window in device pixels, pointer and
// key events handed to the game, and one game frame per animation frame. chipfall-data.js
// (the packaged content) and chipfall.js (the game) load after this and find Module here.
(function () {
  'use strict';
  var canvas = document.getElementById('game');
  var status = document.getElementById('status');
  var failed = false;
  var size = {width: 0, height: 0, ratio: 0};

  function fail(text) {
    failed = true;
    status.textContent = text;
    status.hidden = false;
  }

  // The canvas holds a pixel for each device pixel, so a high-density screen stays sharp.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var width = canvas.clientWidth, height = canvas.clientHeight;
    if (width === size.width && height === size.height && ratio === size.ratio) return;
    size = {width: width, height: height, ratio: ratio};
    var pixelWidth = Math.max(1, Math.round(width * ratio)), pixelHeight = Math.max(1, Math.round(height * ratio));
    canvas.width = pixelWidth;
    canvas.height = pixelHeight;
    Module._chipfall_resize(width, height, pixelWidth, pixelHeight, ratio);
  }

  var kinds = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
  function pointer(event) {
    var kind = kinds[event.type];
    if (kind === 0) {
      canvas.focus();
      canvas.setPointerCapture(event.pointerId);
    }
    var box = canvas.getBoundingClientRect();
    var button = event.button >= 0 ? event.button : 0;
    Module._chipfall_pointer(kind, event.pointerId, event.pointerType === 'touch' ? 1 : 0, button,
                             event.clientX - box.left, event.clientY - box.top);
    event.preventDefault();
  }

  function key(event) {
    if (event.key === 'Escape' && !event.repeat) {
      Module._chipfall_back();
      event.preventDefault();
    }
  }

  var firstPicture = null;
  var last = null;
  function frame(now) {
    if (failed) return;
    window.requestAnimationFrame(frame);
    fit();
    var seconds = last === null ? 1 / 60 : (now - last) / 1000;
    last = now;
    Module._chipfall_frame(seconds);
    var drawn = Module['chipfallCanvas'];
    if (firstPicture === null && drawn.frames > 0 && drawn.complete) {
      firstPicture = performance.now();
      status.hidden = true;
      window.chipfallFirstPicture = firstPicture;
      console.log('chipfall: first picture ' + Math.round(firstPicture) + ' ms after the page started');
    }
  }

  function start() {
    if (failed) return;
    Object.keys(kinds).forEach(function (type) { canvas.addEventListener(type, pointer); });
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    window.addEventListener('keydown', key);
    // What the game has not saved yet goes when the page is closed or put away.
    window.addEventListener('pagehide', function () { Module._chipfall_save(); });
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) Module._chipfall_save();
      last = null;
    });
    window.requestAnimationFrame(frame);
  }

  window.Module = {
    canvas: canvas,
    onFail: fail,
    postRun: [start],
    onAbort: function (what) { fail('chipfall stopped: ' + what); },
  };
})();
