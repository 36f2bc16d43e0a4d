// Sound: Web Audio. The clips are fetched once the first screen stands, decoded once the
// first touch, click or key has unlocked an AudioContext (browsers start none before),
// and every play is a new buffer source, so effects overlap. Each clip that really
// starts is appended to window.tpSoundsPlayed, which the browser tests read.
mergeInto(LibraryManager.library, {
  $TPW_AUDIO: { ctx: null, raw: {}, buffers: {}, muted: false },

  tpw_audio_setup__deps: ['$TPW_AUDIO'],
  tpw_audio_setup: function (basePtr, namesPtr, extensionPtr) {
    var base = UTF8ToString(basePtr);
    var extension = UTF8ToString(extensionPtr);
    var names = UTF8ToString(namesPtr).split(',').filter(function (n) { return n.length > 0; });
    window.tpSoundsPlayed = [];
    var decode = function (name) {
      if (!TPW_AUDIO.ctx || !TPW_AUDIO.raw[name]) return;
      var bytes = TPW_AUDIO.raw[name];
      delete TPW_AUDIO.raw[name];
      TPW_AUDIO.ctx.decodeAudioData(bytes).then(
        function (buffer) { TPW_AUDIO.buffers[name] = buffer; },
        function () { console.warn('trainpuzzle: sound ' + name + ' does not decode'); });
    };
    TPW_AUDIO.fetchAll = function () {
      names.forEach(function (name) {
        fetch(base + name + extension).then(function (r) {
          if (!r.ok) throw new Error(r.status);
          return r.arrayBuffer();
        }).then(function (bytes) {
          TPW_AUDIO.raw[name] = bytes;
          decode(name);
        }, function () { console.warn('trainpuzzle: sound ' + name + ' does not load'); });
      });
    };
    var unlock = function () {
      if (!TPW_AUDIO.ctx) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        TPW_AUDIO.ctx = new Ctx();
        Object.keys(TPW_AUDIO.raw).forEach(decode);
      }
      if (TPW_AUDIO.ctx.state !== 'running' && !TPW_AUDIO.muted) TPW_AUDIO.ctx.resume().catch(function () {});
    };
    // The events browsers count as the user's activation.
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
  },

  tpw_audio_fetch__deps: ['$TPW_AUDIO'],
  tpw_audio_fetch: function () {
    if (TPW_AUDIO.fetchAll) TPW_AUDIO.fetchAll();
    TPW_AUDIO.fetchAll = null;
  },

  tpw_audio_play__deps: ['$TPW_AUDIO'],
  tpw_audio_play: function (namePtr) {
    var ctx = TPW_AUDIO.ctx;
    var name = UTF8ToString(namePtr);
    var buffer = TPW_AUDIO.buffers[name];
    if (!ctx || ctx.state !== 'running' || !buffer || TPW_AUDIO.muted) return 0;
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.start();
    window.tpSoundsPlayed.push(name);
    return 1;
  },

  // While an ad is up: the context is suspended (what plays falls silent) and no clip
  // starts. window.tpSoundMuted tells the tests.
  tpw_audio_mute__deps: ['$TPW_AUDIO'],
  tpw_audio_mute: function (muted) {
    TPW_AUDIO.muted = !!muted;
    window.tpSoundMuted = TPW_AUDIO.muted;
    var ctx = TPW_AUDIO.ctx;
    if (!ctx) return;
    if (muted) ctx.suspend().catch(function () {});
    else ctx.resume().catch(function () {});
  },

  tpw_audio_unlocked__deps: ['$TPW_AUDIO'],
  tpw_audio_unlocked: function () { return TPW_AUDIO.ctx ? 1 : 0; },
});
