// The page's localStorage. A setItem replaces one value whole; a browser that refuses
// (quota, storage switched off, private mode) answers with the reason.
mergeInto(LibraryManager.library, {
  $tpwStorageError__deps: ['$tpwString'],
  $tpwStorageError: function (e) { return tpwString(String((e && e.name) || e)); },

  tpw_storage_get__deps: ['$tpwString'],
  tpw_storage_get: function (keyPtr) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(keyPtr));
      return v === null ? 0 : tpwString(v);
    } catch (e) {
      return 0;
    }
  },

  tpw_storage_set__deps: ['$tpwStorageError'],
  tpw_storage_set: function (keyPtr, valuePtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 0;
    } catch (e) {
      return tpwStorageError(e);
    }
  },

  // The page's shell asks for the Web Lock "trainpuzzle-storage" before the program
  // starts and writes the answer here (see shell/index.html).
  tpw_storage_owner: function () { return Module['tpStorageOwner'] === false ? 0 : 1; },

  tpw_storage_remove__deps: ['$tpwStorageError'],
  tpw_storage_remove: function (keyPtr) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPtr));
      return 0;
    } catch (e) {
      return tpwStorageError(e);
    }
  },
});
