// Sound: Web Audio. The clips are fetched once the first screen stands, decoded once the
// first touch, click or key has unlocked an AudioContext (browsers start none before),
// and every play is a new buffer source, so effects overlap. The context is suspended
// while the page is hidden and resumed on its return, after an interruption (an
// iPhone's calls and lock screen) and by the next touch or sound. Each clip that really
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
        var ctx = TPW_AUDIO.ctx = new Ctx();
        window.tpAudioContext = ctx;  // for the tests, which suspend it as a phone call does
        Object.keys(TPW_AUDIO.raw).forEach(decode);
        // An iPhone's context goes "interrupted" for a call, an alarm or the lock screen
        // and may stay so: it is asked to run again as soon as it stops, and again by
        // the next touch or sound.
        ctx.onstatechange = function () { if (ctx.state !== 'running' && !document.hidden) TPW_AUDIO.resume(); };
      }
      TPW_AUDIO.resume();
    };
    TPW_AUDIO.resume = function () {
      var ctx = TPW_AUDIO.ctx;
      if (ctx && ctx.state !== 'running' && ctx.state !== 'closed' && !document.hidden && !TPW_AUDIO.muted) ctx.resume().catch(function () {});
    };
    // The events browsers count as the user's activation; an iPhone takes only touchend.
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    // A hidden page makes no sound and keeps no audio hardware awake; back on the page
    // (a tab shown again, a page restored from the back-forward cache) sound resumes.
    var away = function () { if (TPW_AUDIO.ctx && TPW_AUDIO.ctx.state === 'running') TPW_AUDIO.ctx.suspend().catch(function () {}); };
    document.addEventListener('visibilitychange', function () { if (document.hidden) away(); else TPW_AUDIO.resume(); });
    window.addEventListener('pagehide', away);
    window.addEventListener('pageshow', function () { TPW_AUDIO.resume(); });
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
    if (!ctx || !buffer || document.hidden || TPW_AUDIO.muted) return 0;
    var start = function () {
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.connect(ctx.destination);
      source.start();
      window.tpSoundsPlayed.push(name);
    };
    if (ctx.state === 'running') {
      start();
      return 1;
    }
    // Suspended or interrupted since the unlock: the sound plays once the context runs
    // again, if that is soon (Firefox takes some 300 ms to resume; a sound late by more
    // than a second is better not heard), and if no ad came up and the page was not left
    // meanwhile.
    var asked = performance.now();
    var still = function () { return !document.hidden && !TPW_AUDIO.muted && performance.now() - asked < 1000; };
    ctx.resume().then(function () { if (ctx.state === 'running' && still()) start(); }, function () {});
    return 0;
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
    else TPW_AUDIO.resume();
  },

  tpw_audio_unlocked__deps: ['$TPW_AUDIO'],
  tpw_audio_unlocked: function () { return TPW_AUDIO.ctx ? 1 : 0; },
});
