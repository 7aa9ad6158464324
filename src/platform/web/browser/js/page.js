// The rest of what the game asks of the page: links, keeping the screen on, and saying why
// the game cannot start.
mergeInto(LibraryManager.library, {
  $ChipfallPage: {wakeLock: null, awake: false},

  chipfall_page_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  chipfall_page_keep_awake__deps: ['$ChipfallPage'],
  chipfall_page_keep_awake: function(on) {
    ChipfallPage.awake = !!on;
    if (!navigator.wakeLock) return;
    if (!on) {
      if (ChipfallPage.wakeLock) ChipfallPage.wakeLock.release();
      ChipfallPage.wakeLock = null;
      return;
    }
    navigator.wakeLock.request('screen').then(function(lock) {
      if (ChipfallPage.awake) ChipfallPage.wakeLock = lock;
      else lock.release();
    }, function() {});
  },

  chipfall_page_fail: function(line) {
    var text = 'chipfall cannot start: ' + UTF8ToString(line);
    err(text);
    if (Module['onFail']) Module['onFail'](text);
  },
});
