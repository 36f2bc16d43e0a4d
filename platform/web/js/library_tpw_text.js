// Labels: the browser's canvas text with the game's font (the subset of IPA P Gothic
// the page loads before the game starts), drawn white into a texture the painter tints.
mergeInto(LibraryManager.library, {
  $TPW_TEXT: { canvas: null, ctx: null, family: '"TP Gothic", sans-serif' },
  $tpwTextContext__deps: ['$TPW_TEXT'],
  $tpwTextContext: function (pixels) {
    if (!TPW_TEXT.ctx) {
      TPW_TEXT.canvas = document.createElement('canvas');
      TPW_TEXT.ctx = TPW_TEXT.canvas.getContext('2d', { willReadFrequently: false });
    }
    TPW_TEXT.ctx.font = pixels + 'px ' + TPW_TEXT.family;
    return TPW_TEXT.ctx;
  },
  $tpwMetrics__deps: ['$tpwTextContext'],
  $tpwMetrics: function (pixels) {
    // The font's own box, read at a large size and scaled down: Firefox rounds the ascent
    // and the descent each up to a whole pixel, and a line of 12 px of a font whose box
    // is one em took 13, three of them more than the room laid out for them. Read at
    // 1000 px, that rounding is at most a pixel in each, forgiven here.
    var big = 1000;
    var m = tpwTextContext(big).measureText('Agあ');
    var ascent = m.fontBoundingBoxAscent || big * 0.88;
    var descent = m.fontBoundingBoxDescent || big * 0.12;
    var k = pixels / big;
    // Room above and below the lines: some glyphs reach past the font's own box.
    return { ascent: ascent * k, skip: Math.ceil((ascent + descent - 2) * k), pad: Math.ceil(pixels * 0.15) };
  },

  tpw_text_measure__deps: ['$tpwTextContext'],
  tpw_text_measure: function (textPtr, pixels) {
    return tpwTextContext(pixels).measureText(UTF8ToString(textPtr)).width;
  },

  tpw_text_line_skip__deps: ['$tpwMetrics'],
  tpw_text_line_skip: function (pixels) { return tpwMetrics(pixels).skip; },

  tpw_text_texture__deps: ['$tpwTextContext', '$tpwMetrics', '$GL'],
  tpw_text_texture: function (linesPtr, pixels, align, out) {
    var lines = UTF8ToString(linesPtr).split('\n');
    var metrics = tpwMetrics(pixels);
    var ctx = tpwTextContext(pixels);
    var widths = lines.map(function (l) { return ctx.measureText(l).width; });
    var w = Math.max(1, Math.ceil(Math.max.apply(null, widths)));
    var h = metrics.skip * lines.length + 2 * metrics.pad;
    TPW_TEXT.canvas.width = w;  // resizing clears and resets the context's state
    TPW_TEXT.canvas.height = h;
    ctx = tpwTextContext(pixels);
    ctx.fillStyle = '#ffffff';
    ctx.textBaseline = 'alphabetic';
    for (var i = 0; i < lines.length; i++) {
      var x = align === 0 ? 0 : align === 1 ? (w - widths[i]) / 2 : w - widths[i];
      ctx.fillText(lines[i], x, metrics.pad + i * metrics.skip + metrics.ascent);
    }
    var gl = GLctx;
    var t = gl.createTexture();
    if (!t) return 0;
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, TPW_TEXT.canvas);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    var name = GL.getNewId(GL.textures);
    t.name = name;
    GL.textures[name] = t;
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    return name;
  },

  // A texture of a lost WebGL context leaves the name table (deleting it would be a GL error).
  tpw_text_forget__deps: ['$GL'],
  tpw_text_forget: function (name) { GL.textures[name] = null; },
});
