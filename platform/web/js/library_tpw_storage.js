// The page's storage for the stores: an IndexedDB database ("trainpuzzle", one object
// store "values"), read whole before the program starts, each change one transaction with
// durability "strict", answered once the browser has it on the disk (localStorage commits
// lazily: a browser killed soon after a write lost it). The values earlier builds kept in
// localStorage are copied in once, at the first start that owns the storage, and left
// where they were. Where IndexedDB does not open, localStorage itself serves, as before.
// The decisions (what is missing, unreadable, kept aside) stay in C++.
mergeInto(LibraryManager.library, {
  $tpwStore: {
    db: null,          // the open database, or null: localStorage serves
    values: {},        // what the database held at the start, and what was stored since
    unreadable: {},    // key -> why it could not be read
    broken: null,      // why the whole database could not be read
  },
  // The page opens the database and reads it (shell/index.html, tpOpenStorage) while the
  // program still downloads, and hands it over here before the program starts.
  $tpwStore__postset: "Module['tpwUseStorage'] = function (s) { tpwStore.db = s.db; tpwStore.values = s.values; " +
                      "tpwStore.unreadable = s.unreadable; tpwStore.broken = s.broken; };",

  tpw_storage_get__deps: ['$tpwString', '$tpwStore'],
  tpw_storage_get: function (keyPtr) {
    var key = UTF8ToString(keyPtr);
    if (!tpwStore.db) {
      try {
        var v = window.localStorage.getItem(key);
        return tpwString(v === null ? 'm' : 'v' + v);
      } catch (e) {
        return tpwString('u' + String((e && e.name) || e));
      }
    }
    if (tpwStore.broken) return tpwString('u' + tpwStore.broken);
    if (tpwStore.unreadable[key] !== undefined) return tpwString('u' + tpwStore.unreadable[key]);
    var stored = tpwStore.values[key];
    return tpwString(stored === undefined ? 'm' : 'v' + stored);
  },

  // One change: `change(store)` inside a strict transaction, or `fallback()` on
  // localStorage; done(self, ticket, error or 0) once it is on the disk.
  $tpwChange__deps: ['$tpwString', '$tpwStore', 'free'],
  $tpwChange: function (change, after, fallback, done, self, ticket) {
    function answer(error) {
      var p = error ? tpwString(String(error)) : 0;
      {{{ makeDynCall('viii', 'done') }}}(self, ticket, p);
      if (p) _free(p);
    }
    if (!tpwStore.db) {
      try {
        fallback();
      } catch (e) {
        return answer((e && e.name) || e);
      }
      return answer(null);
    }
    try {
      var tx = tpwStore.db.transaction('values', 'readwrite', { durability: 'strict' });
      change(tx.objectStore('values'));
      tx.oncomplete = function () { after(); answer(null); };
      tx.onabort = function () { answer((tx.error && tx.error.name) || 'AbortError'); };
    } catch (e) {
      answer((e && e.name) || e);
    }
  },

  tpw_storage_set__deps: ['$tpwChange', '$tpwStore'],
  tpw_storage_set: function (keyPtr, valuePtr, done, self, ticket) {
    var key = UTF8ToString(keyPtr);
    var value = UTF8ToString(valuePtr);
    tpwChange(function (store) { store.put(value, key); },
              function () { tpwStore.values[key] = value; },
              function () { window.localStorage.setItem(key, value); }, done, self, ticket);
  },

  tpw_storage_remove__deps: ['$tpwChange', '$tpwStore'],
  tpw_storage_remove: function (keyPtr, done, self, ticket) {
    var key = UTF8ToString(keyPtr);
    tpwChange(function (store) { store.delete(key); },
              function () { delete tpwStore.values[key]; },
              function () { window.localStorage.removeItem(key); }, done, self, ticket);
  },

  // The value of `key` under `to`, and `key` removed: both in one transaction.
  tpw_storage_move__deps: ['$tpwChange', '$tpwStore'],
  tpw_storage_move: function (keyPtr, toPtr, done, self, ticket) {
    var key = UTF8ToString(keyPtr);
    var to = UTF8ToString(toPtr);
    var value = tpwStore.db ? tpwStore.values[key] : null;
    tpwChange(function (store) { store.put(value, to); store.delete(key); },
              function () { tpwStore.values[to] = value; delete tpwStore.values[key]; },
              function () {
                var v = window.localStorage.getItem(key);
                window.localStorage.setItem(to, v);
                window.localStorage.removeItem(key);
              }, done, self, ticket);
  },

  // The page's shell asks for the Web Lock "trainpuzzle-storage" before the program
  // starts and writes the answer here (see shell/index.html).
  tpw_storage_owner: function () { return Module['tpStorageOwner'] === false ? 0 : 1; },
});
