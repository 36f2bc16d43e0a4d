// Pictures: the browser fetches and decodes the game's PNGs; each becomes a WebGL
// texture with premultiplied alpha, registered in emscripten's GL name table.
mergeInto(LibraryManager.library, {
  $TPW_PICTURES: [],

  tpw_picture_request__deps: ['$TPW_PICTURES', '$GL'],
  tpw_picture_request: function (urlPtr) {
    var entry = { name: 0, w: 0, h: 0, failed: false };
    var slot = TPW_PICTURES.length;
    TPW_PICTURES.push(entry);
    var img = new Image();
    img.onload = function () {
      var gl = GLctx;
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, img);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var name = GL.getNewId(GL.textures);
      t.name = name;
      GL.textures[name] = t;
      entry.w = img.naturalWidth;
      entry.h = img.naturalHeight;
      entry.name = name;
    };
    img.onerror = function () { entry.failed = true; };
    img.src = UTF8ToString(urlPtr);
    return slot;
  },

  tpw_picture_texture__deps: ['$TPW_PICTURES'],
  tpw_picture_texture: function (slot, out) {
    var e = TPW_PICTURES[slot];
    if (!e || e.failed) return -1;
    if (!e.name) return 0;
    HEAP32[out >> 2] = e.w;
    HEAP32[(out >> 2) + 1] = e.h;
    return e.name;
  },
});
