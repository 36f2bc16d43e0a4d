// Pictures: the browser fetches and decodes the game's PNGs (off the main thread, by
// img.decode()); each becomes a WebGL texture with premultiplied alpha, registered in
// emscripten's GL name table, when the game first asks for it after it has arrived, so
// pictures fetched ahead of time cost no upload until they are drawn.
mergeInto(LibraryManager.library, {
  $TPW_PICTURES: [],

  tpw_picture_request__deps: ['$TPW_PICTURES', '$GL'],
  tpw_picture_request: function (urlPtr) {
    var entry = { name: 0, w: 0, h: 0, img: null, ready: false, failed: false };
    var slot = TPW_PICTURES.length;
    TPW_PICTURES.push(entry);
    var img = new Image();
    entry.img = img;
    img.src = UTF8ToString(urlPtr);
    img.decode().then(function () { entry.ready = true; }, function () { entry.failed = true; });
    return slot;
  },

  tpw_picture_texture__deps: ['$TPW_PICTURES', '$GL'],
  tpw_picture_texture: function (slot, out) {
    var e = TPW_PICTURES[slot];
    if (!e || e.failed) return -1;
    if (!e.ready) return 0;
    if (!e.name) {
      var gl = GLctx;
      var t = gl.createTexture();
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
      e.img = null;
    }
    HEAP32[out >> 2] = e.w;
    HEAP32[(out >> 2) + 1] = e.h;
    return e.name;
  },
});
