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
  $tpwStore__deps: ['$tpwOpenStorage'],
  $tpwStore__postset: "Module['tpwOpenStorage'] = tpwOpenStorage;",

  // Called by the page before the program starts (shell/index.html): `owner` is whether
  // this tab holds the storage lock; `ready` runs once the values are in.
  $tpwOpenStorage__deps: ['$tpwStore'],
  $tpwOpenStorage: function (owner, ready) {
    var prefix = 'trainpuzzle/';
    var moved = prefix + 'moved-from-localStorage';
    var finished = false;
    function finish() { if (!finished) { finished = true; ready(); } }
    function local(why) {
      if (why) console.warn('trainpuzzle: no IndexedDB (' + why + '); the progress is kept in localStorage');
      tpwStore.db = null;
      finish();
    }
    var open;
    try {
      open = window.indexedDB.open('trainpuzzle', 1);
    } catch (e) {
      return local(String((e && e.name) || e));
    }
    open.onupgradeneeded = function () { open.result.createObjectStore('values'); };
    open.onerror = function () { local(String(open.error && open.error.name)); };
    open.onblocked = function () { local('blocked'); };
    open.onsuccess = function () {
      var db = open.result;
      var read;
      try {
        read = db.transaction('values', 'readonly').objectStore('values').openCursor();
      } catch (e) {
        tpwStore.db = db;
        tpwStore.broken = String((e && e.name) || e);
        return finish();
      }
      read.onerror = function () {
        tpwStore.db = db;
        tpwStore.broken = String(read.error && read.error.name);
        finish();
      };
      read.onsuccess = function () {
        var cursor = read.result;
        if (cursor) {
          tpwStore.values[cursor.key] = cursor.value;
          cursor.continue();
          return;
        }
        tpwStore.db = db;
        if (!owner || tpwStore.values[moved] !== undefined) return finish();
        // The one move from localStorage: every value of the game's keys, in one
        // transaction with the mark that it is done. A value that cannot be read stays
        // where it is, unreadable, and the move is tried again at the next start.
        var copy = {};
        var complete = true;
        try {
          for (var i = 0; i < window.localStorage.length; i++) {
            var key = window.localStorage.key(i);
            if (key === null || key.indexOf(prefix) !== 0 || tpwStore.values[key] !== undefined) continue;
            try {
              var v = window.localStorage.getItem(key);
              if (v !== null) copy[key] = v;
            } catch (e) {
              tpwStore.unreadable[key] = String((e && e.name) || e);
              complete = false;
            }
          }
        } catch (e) {
          complete = false;  // no localStorage at all: nothing to move
          copy = {};
        }
        if (complete) copy[moved] = '1';
        var keys = Object.keys(copy);
        if (!keys.length) return finish();
        try {
          var tx = db.transaction('values', 'readwrite', { durability: 'strict' });
          var store = tx.objectStore('values');
          keys.forEach(function (k) { store.put(copy[k], k); });
          tx.oncomplete = function () {
            keys.forEach(function (k) { tpwStore.values[k] = copy[k]; });
            finish();
          };
          tx.onabort = function () { local('the move from localStorage failed: ' + String(tx.error && tx.error.name)); };
        } catch (e) {
          local('the move from localStorage failed: ' + String((e && e.name) || e));
        }
      };
    };
  },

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
