// The canvas is backed by at most two pixels per CSS pixel: text stays sharp on a phone's
// screen, and a phone at three draws and composites half as many pixels a frame.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2);
  }
});
