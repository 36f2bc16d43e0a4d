// Strings handed to C++: malloc'd UTF-8 that the caller frees (take_js_string).
mergeInto(LibraryManager.library, {
  $tpwString__deps: ['malloc'],
  $tpwString: function (s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  },
});
