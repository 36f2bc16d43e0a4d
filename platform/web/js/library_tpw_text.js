// Labels: the browser's canvas text with the game's font (the subset of IPA P Gothic
// the page loads: the first screen's glyphs before the game starts, the rest after), drawn
// white into a texture the painter tints.
mergeInto(LibraryManager.library, {
  $TPW_TEXT: { canvas: null, ctx: null, family: '"TP Gothic", sans-serif', arrived: false, listening: false },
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
    // (The box is the font's, whatever the text: 'A', one of the first screen's glyphs,
    // asks for none of the font's later part.)
    var big = 1000;
    var m = tpwTextContext(big).measureText('A');
    var ascent = m.fontBoundingBoxAscent || big * 0.88;
    var descent = m.fontBoundingBoxDescent || big * 0.12;
    var k = pixels / big;
    // Room above and below the lines: some glyphs reach past the font's own box.
    return { ascent: ascent * k, skip: Math.ceil((ascent + descent - 2) * k), pad: Math.ceil(pixels * 0.15) };
  },

  // Whether the font's glyphs for the text are in. One the page has not loaded yet is
  // asked for (shell/index.html, tpFontRest), and the label waits: drawn now, it would
  // show the browser's font, and keep it.
  tpw_text_ready__deps: ['$TPW_TEXT'],
  tpw_text_ready: function (textPtr) {
    if (!document.fonts || !document.fonts.check) return 1;
    if (!TPW_TEXT.listening) {
      TPW_TEXT.listening = true;
      document.fonts.addEventListener('loadingdone', function () { TPW_TEXT.arrived = true; });
    }
    var rest = window.tpFontRest;
    if (rest) rest.mend();
    if (document.fonts.check('16px "TP Gothic"', UTF8ToString(textPtr))) return 1;
    if (rest) rest.load();
    return 0;
  },

  // True once a font has arrived since the last call: a label left waiting can be drawn.
  tpw_text_arrived__deps: ['$TPW_TEXT'],
  tpw_text_arrived: function () {
    var arrived = TPW_TEXT.arrived;
    TPW_TEXT.arrived = false;
    return arrived ? 1 : 0;
  },

  // The rest of the font, fetched ahead once the first screen is whole.
  tpw_text_fetch_rest: function () { if (window.tpFontRest) window.tpFontRest.load(); },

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
