// Pictures: the browser fetches the game's PNGs and keeps their compressed bytes; a
// picture is decoded (off the main thread, by createImageBitmap where the browser has it,
// else img.decode()) only once the game asks to
// draw it, and becomes a WebGL texture with premultiplied alpha, registered in
// emscripten's GL name table. Pictures fetched ahead of time cost neither a decode nor
// an upload until they are drawn, and after a lost WebGL context every texture is made
// again from the kept bytes.
mergeInto(LibraryManager.library, {
  $TPW_PICTURES: [],

  $tpwPictureDecode__deps: ['$TPW_PICTURES'],
  $tpwPictureDecode: function (e) {
    if (e.img || e.decoding || e.failed || !e.bytes) return;
    e.decoding = true;
    var decoded = function (img, w, h) { e.img = img; e.w = w; e.h = h; e.decoding = false; e.ready = true; };
    var broken = function () { e.decoding = false; e.failed = true; };
    if (typeof createImageBitmap === 'function') {
      // Decoded and premultiplied off the main thread, ready to upload as it is; the page
      // may have decoded it already (index.html), once.
      var bitmap = e.bitmap || createImageBitmap(e.bytes, { premultiplyAlpha: 'premultiply' });
      e.bitmap = null;
      bitmap.then(function (b) { decoded(b, b.width, b.height); }, broken);
      return;
    }
    var img = new Image();
    var url = URL.createObjectURL(e.bytes);
    img.src = url;
    img.decode().then(function () { URL.revokeObjectURL(url); decoded(img, img.naturalWidth, img.naturalHeight); },
                      function () { URL.revokeObjectURL(url); broken(); });
  },

  // Fetches ahead wait in a queue and go a few at a time, so that a picture the game
  // wants now (fetched at once, or taken out of the queue) never waits behind them. Once
  // the queue has run dry, with no fetch waiting to be tried again, the page hears
  // 'tp-prefetched'.
  $TPW_AHEAD: { queue: [], running: 0, limit: 4, retrying: 0 },

  // A download that fails on the way (the network gone, a server in trouble) is tried
  // again after a pause that doubles up to a ceiling, and at once when the browser says
  // it is online again: a phone's network drops for seconds and comes back, and a picture
  // lost in the drop must not stay missing. An answer that says the file is not there
  // (404 and the like) or bytes that do not decode are final: the game reports the picture.
  $TPW_RETRY: { first: 500, ceiling: 8000, waiting: [], listening: false, onlineAt: -1e9 },

  $tpwPictureRetry__deps: ['$TPW_AHEAD', '$TPW_RETRY', '$tpwPictureFetch', '$tpwPictureNext'],
  $tpwPictureRetry: function (e) {
    var again = function () {
      if (!e.timer) return;
      clearTimeout(e.timer);
      e.timer = 0;
      TPW_RETRY.waiting.splice(TPW_RETRY.waiting.indexOf(e), 1);
      if (!e.wanted) TPW_AHEAD.retrying--;
      e.started = false;
      if (e.wanted) tpwPictureFetch(e);
      else {
        TPW_AHEAD.queue.unshift(e);
        tpwPictureNext();
      }
    };
    // Just after the browser said it is online the way may not be open yet: the pauses
    // start again from the shortest rather than going on from the longest.
    if (Date.now() - TPW_RETRY.onlineAt < 2000) e.tries = 0;
    e.tries = (e.tries || 0) + 1;
    var pause = Math.min(TPW_RETRY.ceiling, TPW_RETRY.first * Math.pow(2, e.tries - 1));
    e.timer = setTimeout(again, pause);
    e.again = again;
    if (!e.wanted) TPW_AHEAD.retrying++;
    TPW_RETRY.waiting.push(e);
    if (!TPW_RETRY.listening) {
      TPW_RETRY.listening = true;
      window.addEventListener('online', function () {
        TPW_RETRY.onlineAt = Date.now();
        TPW_RETRY.waiting.slice().forEach(function (w) { w.again(); });
      });
    }
  },

  $tpwPictureFetch__deps: ['$TPW_AHEAD', '$tpwPictureDecode', '$tpwPictureRetry'],
  $tpwPictureFetch: function (e) {
    if (e.started) return;
    e.started = true;
    var ahead = !e.wanted;
    if (ahead) TPW_AHEAD.running++;
    var done = function () {
      if (!ahead) return;
      TPW_AHEAD.running--;
      tpwPictureNext();
    };
    // The page itself may have asked for it already, beside the program (index.html).
    var early = window.tpEarly && window.tpEarly[e.url];
    var got;
    if (early) {
      delete window.tpEarly[e.url];
      e.early = true;
      if (early.blob && early.image) {
        // Fetched and decoded already: drawn in the frame that asks, not a frame later.
        e.bytes = early.blob;
        e.img = early.image;
        e.w = early.image.width;
        e.h = early.image.height;
        e.ready = true;
        done();
        return;
      }
      got = early.bytes;
      e.bitmap = early.bitmap;
    } else {
      got = fetch(e.url).then(function (r) {
        if (!r.ok) throw { status: r.status };
        return r.blob();
      });
    }
    got.then(function (blob) {
      e.bytes = blob;
      if (e.wanted) tpwPictureDecode(e);
      done();
    }, function (why) {
      e.bitmap = null;  // the page's decode failed with the download: tried again from the new bytes
      var status = (why && why.status) || 0;
      if (status >= 400 && status < 500 && status !== 408 && status !== 429) e.failed = true;
      else tpwPictureRetry(e);
      done();
    });
  },

  $tpwPictureNext__deps: ['$TPW_AHEAD', '$tpwPictureFetch'],
  $tpwPictureNext: function () {
    while (TPW_AHEAD.running < TPW_AHEAD.limit && TPW_AHEAD.queue.length) {
      var e = TPW_AHEAD.queue.shift();
      if (!e.started) tpwPictureFetch(e);
    }
    if (!TPW_AHEAD.running && !TPW_AHEAD.queue.length && !TPW_AHEAD.retrying && !TPW_AHEAD.told) {
      TPW_AHEAD.told = true;
      window.tpPrefetched = true;
      window.dispatchEvent(new Event('tp-prefetched'));
    }
  },

  tpw_picture_request__deps: ['$TPW_PICTURES', '$TPW_AHEAD', '$tpwPictureFetch', '$tpwPictureNext'],
  tpw_picture_request: function (urlPtr, wanted) {
    var e = { url: UTF8ToString(urlPtr), name: 0, w: 0, h: 0, bytes: null, img: null, ready: false, failed: false,
              wanted: !!wanted, started: false };
    var slot = TPW_PICTURES.length;
    // What has been fetched and what decoded, for the browser tests.
    window.tpPictures = function () {
      return TPW_PICTURES.map(function (p) { return { url: p.url, fetched: !!p.bytes, texture: p.name > 0, tries: p.tries || 0,
                                             early: !!p.early }; });
    };
    TPW_PICTURES.push(e);
    if (e.wanted) {
      tpwPictureFetch(e);
    } else {
      TPW_AHEAD.queue.push(e);
      TPW_AHEAD.told = false;
      tpwPictureNext();
    }
    return slot;
  },

  tpw_picture_texture__deps: ['$TPW_PICTURES', '$tpwPictureDecode', '$tpwPictureFetch', '$GL'],
  tpw_picture_texture: function (slot, out) {
    var e = TPW_PICTURES[slot];
    if (!e || e.failed) return -1;
    if (!e.name) {
      var late = !e.wanted && e.timer;  // fetched ahead, failed, waiting to be tried again: wanted now, it goes at once
      if (late) TPW_AHEAD.retrying--;
      e.wanted = true;
      if (late) e.again();
      if (e.timer) return 0;  // tried again after its pause, or at once when the browser is back online
      if (!e.started) tpwPictureFetch(e);  // still queued ahead: wanted now, it goes at once
      if (!e.ready) {
        tpwPictureDecode(e);
        return 0;
      }
      var gl = GLctx;
      var t = gl.createTexture();
      if (!t) return 0;  // the context is lost; asked again once it is back
      gl.bindTexture(gl.TEXTURE_2D, t);
      // (An ImageBitmap comes premultiplied already, and WebGL ignores this for it.)
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, e.img);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var name = GL.getNewId(GL.textures);
      t.name = name;
      GL.textures[name] = t;
      e.name = name;
      // The decoded pixels live on in the texture only; the bytes stay for a restore.
      if (e.img.close) e.img.close();
      e.img = null;
      e.ready = false;
    }
    HEAP32[out >> 2] = e.w;
    HEAP32[(out >> 2) + 1] = e.h;
    return e.name;
  },

  tpw_pictures_forget_textures__deps: ['$TPW_PICTURES', '$GL'],
  tpw_pictures_forget_textures: function () {
    TPW_PICTURES.forEach(function (e) {
      if (e.name) GL.textures[e.name] = null;
      e.name = 0;
    });
  },
});
