// The profile's text in the page's localStorage. setItem replaces a key's text in one step:
// a page closed during a save keeps the text from before it.
mergeInto(LibraryManager.library, {
  $ChipfallStorage__deps: ['malloc'],
  $ChipfallStorage: {
    // The text as a C string the game frees.
    put: function(out, text) {
      if (!out) return;
      var size = lengthBytesUTF8(text) + 1;
      var copy = _malloc(size);
      stringToUTF8(text, copy, size);
      HEAP32[out >> 2] = copy;
    },
    reason: function(e) {
      return (e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e));
    },
  },

  chipfall_storage_read__deps: ['$ChipfallStorage'],
  chipfall_storage_read: function(key, out) {
    try {
      var text = window.localStorage.getItem(UTF8ToString(key));
      if (text === null) return 0;
      ChipfallStorage.put(out, text);
      return 1;
    } catch (e) {
      ChipfallStorage.put(out, ChipfallStorage.reason(e));
      return -1;
    }
  },

  chipfall_storage_write__deps: ['$ChipfallStorage'],
  chipfall_storage_write: function(key, text, out) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      ChipfallStorage.put(out, ChipfallStorage.reason(e));
      return 0;
    }
  },

  chipfall_storage_has: function(key) {
    try {
      return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
      return 0;
    }
  },
});
