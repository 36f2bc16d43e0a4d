// Pictures: the browser fetches the game's PNGs and keeps their compressed bytes; a
// picture is decoded (off the main thread, by img.decode()) only once the game asks to
// draw it, and becomes a WebGL texture with premultiplied alpha, registered in
// emscripten's GL name table. Pictures fetched ahead of time cost neither a decode nor
// an upload until they are drawn, and after a lost WebGL context every texture is made
// again from the kept bytes.
mergeInto(LibraryManager.library, {
  $TPW_PICTURES: [],

  $tpwPictureDecode__deps: ['$TPW_PICTURES'],
  $tpwPictureDecode: function (e) {
    if (e.img || e.failed || !e.bytes) return;
    var img = new Image();
    var url = URL.createObjectURL(e.bytes);
    e.img = img;
    img.src = url;
    img.decode().then(function () { e.ready = true; URL.revokeObjectURL(url); },
                      function () { e.failed = true; URL.revokeObjectURL(url); });
  },

  // Fetches ahead wait in a queue and go a few at a time, so that a picture the game
  // wants now (fetched at once, or taken out of the queue) never waits behind them. Once
  // the queue has run dry the page hears 'tp-prefetched'.
  $TPW_AHEAD: { queue: [], running: 0, limit: 4 },

  $tpwPictureFetch__deps: ['$TPW_AHEAD', '$tpwPictureDecode'],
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
    fetch(e.url).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.blob();
    }).then(function (blob) {
      e.bytes = blob;
      if (e.wanted) tpwPictureDecode(e);
      done();
    }, function () { e.failed = true; done(); });
  },

  $tpwPictureNext__deps: ['$TPW_AHEAD', '$tpwPictureFetch'],
  $tpwPictureNext: function () {
    while (TPW_AHEAD.running < TPW_AHEAD.limit && TPW_AHEAD.queue.length) {
      var e = TPW_AHEAD.queue.shift();
      if (!e.started) tpwPictureFetch(e);
    }
    if (!TPW_AHEAD.running && !TPW_AHEAD.queue.length && !TPW_AHEAD.told) {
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
      return TPW_PICTURES.map(function (p) { return { url: p.url, fetched: !!p.bytes, texture: p.name > 0 }; });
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
      e.wanted = true;
      if (!e.started) tpwPictureFetch(e);  // still queued ahead: wanted now, it goes at once
      if (!e.ready) {
        tpwPictureDecode(e);
        return 0;
      }
      var gl = GLctx;
      var t = gl.createTexture();
      if (!t) return 0;  // the context is lost; asked again once it is back
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, e.img);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var name = GL.getNewId(GL.textures);
      t.name = name;
      GL.textures[name] = t;
      e.w = e.img.naturalWidth;
      e.h = e.img.naturalHeight;
      e.name = name;
      // The decoded pixels live on in the texture only; the bytes stay for a restore.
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
