// The game's sound through Web Audio. Browsers start a page's audio only from the player's
// own tap or key, so the context is made then (page.js calls unlock); until that moment
// looping clips (the music) are remembered and start with it, other sounds are not heard.
// Clips are the packaged files (Opus where the browser plays it, else the WAV beside the
// page), decoded once and kept.
mergeInto(LibraryManager.library, {
  // Maps are made here: the library's object is written out as text, which keeps no Map.
  $ChipfallAudio__postset: 'ChipfallAudio.buffers = new Map(); ChipfallAudio.decoded = new Map(); ' +
                           'ChipfallAudio.voices = new Map(); ChipfallAudio.listen(); Module["chipfallAudio"] = ChipfallAudio;',
  $ChipfallAudio: {
    context: null,
    buffers: null,  // path → Promise of an AudioBuffer, or null when it cannot be decoded
    decoded: null,  // path → AudioBuffer, once it is
    voices: null,   // source id → {path, volume, loop, gain, node, startedAt, offset, paused, ended}
    opus: null,

    playsOpus: function() {
      if (ChipfallAudio.opus === null) {
        var probe = document.createElement('audio');
        ChipfallAudio.opus = !!(probe.canPlayType && probe.canPlayType('audio/ogg; codecs="opus"'));
      }
      return ChipfallAudio.opus;
    },
    bytes: function(path) {
      if (/\.ogg$/i.test(path) && !ChipfallAudio.playsOpus()) {
        // The page's folder keeps each sound as WAV too, for browsers without Opus.
        var url = 'wav/' + path.replace(/^\/content\/sounds\//, '').replace(/\.ogg$/i, '.wav');
        return fetch(url).then(function(r) {
          if (!r.ok) throw new Error(url + ': ' + r.status);
          return r.arrayBuffer();
        });
      }
      return Promise.resolve().then(function() { return FS.readFile(path).slice().buffer; });
    },
    load: function(path) {
      var pending = ChipfallAudio.buffers.get(path);
      if (pending) return pending;
      pending = ChipfallAudio.bytes(path).then(function(data) {
        return new Promise(function(resolve, reject) { ChipfallAudio.context.decodeAudioData(data, resolve, reject); });
      }).then(function(buffer) {
        ChipfallAudio.decoded.set(path, buffer);
        return buffer;
      }, function(e) {
        err('sound ' + path + ': cannot be decoded (' + e + '); not played');
        return null;
      });
      ChipfallAudio.buffers.set(path, pending);
      return pending;
    },
    start: function(voice, buffer, offset) {
      var ctx = ChipfallAudio.context;
      voice.gain = ctx.createGain();
      voice.gain.gain.value = voice.volume;
      voice.gain.connect(ctx.destination);
      var node = ctx.createBufferSource();
      node.buffer = buffer;
      node.loop = voice.loop;
      node.connect(voice.gain);
      var gain = voice.gain;
      node.onended = function() {
        // A finished sound leaves the graph, so a cascade's one-shots do not pile up in it.
        node.disconnect();
        gain.disconnect();
        if (voice.node === node) voice.ended = true;
      };
      voice.node = node;
      voice.duration = buffer.duration;
      voice.offset = offset || 0;
      voice.startedAt = ctx.currentTime - voice.offset;
      node.start(0, voice.offset);
    },
    // Starts the voice once its clip is decoded, unless it was stopped or replaced meanwhile.
    begin: function(voice, offset) {
      var buffer = ChipfallAudio.decoded.get(voice.path);
      if (buffer) {
        ChipfallAudio.start(voice, buffer, offset);
        return;
      }
      ChipfallAudio.load(voice.path).then(function(b) {
        if (voice.cancelled || voice.paused || voice.node) return;
        if (b) ChipfallAudio.start(voice, b, offset);
        else voice.ended = true;
      });
    },
    halt: function(voice) {
      voice.cancelled = true;
      if (voice.node) {
        voice.node.onended = null;
        try { voice.node.stop(); } catch (e) {}
        voice.node.disconnect();
        voice.gain.disconnect();
      }
      voice.node = null;
    },
    unlock: function() {
      if (ChipfallAudio.context) {
        if (ChipfallAudio.context.state === 'suspended') ChipfallAudio.context.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      ChipfallAudio.context = new Context();
      ChipfallAudio.context.resume();
      ChipfallAudio.voices.forEach(function(voice) { if (!voice.paused) ChipfallAudio.begin(voice, 0); });
      // Every clip decodes now, off the page's thread, so the first effects are not late.
      try {
        FS.readdir('/content/sounds');
        ChipfallAudio.walk('/content/sounds');
      } catch (e) {}
    },
    walk: function(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) ChipfallAudio.walk(path);
        else if (/\.(ogg|wav)$/i.test(name)) ChipfallAudio.load(path);
      });
    },
    // A tap counts as the player's go-ahead only when the finger lifts, a click or key at
    // once; each tries until the context runs. A page out of sight stops its frames, and
    // its sound with them.
    listen: function() {
      var unlock = function() { ChipfallAudio.unlock(); };
      ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
      });
      document.addEventListener('visibilitychange', function() {
        var ctx = ChipfallAudio.context;
        if (!ctx) return;
        if (document.hidden) ctx.suspend();
        else ctx.resume();
      });
    },
  },

  chipfall_audio_play__deps: ['$ChipfallAudio'],
  chipfall_audio_play: function(id, path, volume, loop) {
    path = UTF8ToString(path);
    var ctx = ChipfallAudio.context;
    if (id === 0) {
      // A one-shot that is not decoded yet would come late; it is left out instead.
      var buffer = ctx && ChipfallAudio.decoded.get(path);
      if (buffer) ChipfallAudio.start({volume: volume, loop: false}, buffer, 0);
      else if (ctx) ChipfallAudio.load(path);
      return;
    }
    var old = ChipfallAudio.voices.get(id);
    if (old) ChipfallAudio.halt(old);
    ChipfallAudio.voices.delete(id);
    if (!ctx && !loop) return;
    var voice = {path: path, volume: volume, loop: !!loop, node: null, paused: false, ended: false, cancelled: false};
    ChipfallAudio.voices.set(id, voice);
    if (ctx) ChipfallAudio.begin(voice, 0);
  },

  chipfall_audio_stop__deps: ['$ChipfallAudio'],
  chipfall_audio_stop: function(id) {
    var voice = ChipfallAudio.voices.get(id);
    if (!voice) return;
    ChipfallAudio.halt(voice);
    ChipfallAudio.voices.delete(id);
  },

  chipfall_audio_volume__deps: ['$ChipfallAudio'],
  chipfall_audio_volume: function(id, volume) {
    var voice = ChipfallAudio.voices.get(id);
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  },

  chipfall_audio_playing__deps: ['$ChipfallAudio'],
  chipfall_audio_playing: function(id) {
    var voice = ChipfallAudio.voices.get(id);
    return voice && !voice.paused && !voice.ended ? 1 : 0;
  },

  chipfall_audio_pause__deps: ['$ChipfallAudio'],
  chipfall_audio_pause: function(id) {
    var voice = ChipfallAudio.voices.get(id);
    if (!voice || voice.paused || voice.ended) return;
    var offset = 0;
    if (voice.node) {
      offset = ChipfallAudio.context.currentTime - voice.startedAt;
      if (voice.loop && voice.duration > 0) offset %= voice.duration;
      ChipfallAudio.halt(voice);
    }
    voice.cancelled = false;
    voice.paused = true;
    voice.offset = offset;
  },

  chipfall_audio_resume__deps: ['$ChipfallAudio'],
  chipfall_audio_resume: function(id) {
    var voice = ChipfallAudio.voices.get(id);
    if (!voice || !voice.paused) return 0;
    voice.paused = false;
    if (ChipfallAudio.context) ChipfallAudio.begin(voice, voice.offset);
    return 1;
  },
});
