// The player's files in the browser's storage (IndexedDB), shared by all
// tabs of the page.
'use strict';

// Every tab of the page writes the stored files under this lock, and a
// program's file lock (flock) is this lock too.
const kLock = 'snorkade-files';
const kLockWaitMs = 3000;  // as long as a game on Linux waits for it

// Name -> {data: Uint8Array, mode}. Without storage (some private modes,
// or storage that cannot be opened again after it was cleared) the files
// live as long as the page.
const Store = {
  db: null,
  working: true,
  emptied: false,  // the database was made anew: it holds nothing yet
  locked: false,   // this tab's program holds kLock
  onGone: () => {},  // storage stopped working: the files live in memory

  open() {
    if (!this.db) {
      this.db = new Promise((resolve, reject) => {
        const request = indexedDB.open('snorkade', 1);
        request.onupgradeneeded = () => {
          request.result.createObjectStore('files');
          this.emptied = true;
        };
        request.onsuccess = () => {
          const db = request.result;
          // Storage cleared by the player or the browser: open it again.
          db.onclose = () => { if (this.db === opened) this.db = null; };
          db.onversionchange = () => db.close();
          resolve(db);
        };
        request.onerror = () => reject(request.error);
      });
      const opened = this.db;
      opened.catch(() => { if (this.db === opened) this.db = null; });
    }
    return this.db;
  },

  async load() {
    const db = await this.open();
    this.emptied = false;
    return new Promise((resolve, reject) => {
      const files = new Map();
      const t = db.transaction('files');
      const cursor = t.objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        files.set(c.key, c.value);
        c.continue();
      };
      t.oncomplete = () => resolve(files);
      t.onerror = () => reject(t.error);
    });
  },

  // One stored file, or undefined.
  async read(name) {
    const db = await this.open();
    return new Promise((resolve, reject) => {
      const t = db.transaction('files');
      const request = t.objectStore('files').get(name);
      t.oncomplete = () => resolve(request.result);
      t.onerror = t.onabort = () => reject(t.error);
    });
  },

  async put(puts, deletes) {
    const db = await this.open();
    return new Promise((resolve, reject) => {
      let t;
      try {
        t = db.transaction('files', 'readwrite', {durability: 'strict'});
      } catch (e) {
        t = db.transaction('files', 'readwrite');
      }
      const files = t.objectStore('files');
      for (const [name, file] of puts) files.put(file, name);
      for (const name of deletes) files.delete(name);
      if (t.commit) t.commit();  // no need to wait for the page's next turn
      t.oncomplete = () => resolve();
      // A failed request's error comes before the transaction has one.
      t.onerror = t.onabort = (e) => reject(t.error || (e.target && e.target.error) ||
        new Error(Edition.words.storageAborted));
    });
  },

  // Resolves once the changes are on disk. all() gives every file, for a
  // database that was cleared and made anew. A full quota rejects
  // (QuotaExceededError); storage that is gone for good leaves the files
  // in memory with the notice.
  async write(puts, deletes, all) {
    if (!this.working) return;
    const attempt = async () => {
      await this.open();
      if (this.emptied) {
        await this.put(all(), []);
        this.emptied = false;
      } else {
        await this.put(puts, deletes);
      }
    };
    await this.underLock(async () => {
      try {
        await attempt();
      } catch (e) {
        if (isFull(e)) throw e;
        this.db = null;  // opened anew; emptied says whether it was cleared
        try {
          await attempt();
        } catch (again) {
          if (isFull(again)) throw again;
          this.working = false;
          this.onGone();
        }
      }
    });
  },

  underLock(work) {
    if (this.locked || !navigator.locks) return work();
    return navigator.locks.request(kLock, work);
  },
};

function isFull(e) {
  return !!e && e.name === 'QuotaExceededError';
}

function findName(files, name) {
  const low = name.toLowerCase();
  for (const key of files.keys()) if (key.toLowerCase() === low) return key;
  return null;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}
