// What the page keeps between visits, in the browser's local storage of
// the page's own origin and nowhere else: nothing is sent anywhere. The one
// module that touches localStorage. Each value is JSON under a name of its
// own ("quillory-settings", "quillory-bookmark"); one that does not parse,
// or is not what it should be, is set aside (removed, with a warning on the
// console) and the page goes on without it. A storage the browser refuses
// (private mode, storage switched off, a full quota) keeps nothing: the
// page works as it would without one, and says the place cannot be kept.
const Prefix = 'quillory-';

// Storage that can be written to, or null.
function openStorage() {
  try {
    const store = window.localStorage;
    store.setItem(Prefix + 'probe', '1');
    store.removeItem(Prefix + 'probe');
    return store;
  } catch (error) {
    console.warn('Quillory: the browser keeps nothing for this page (' + error.name + ')');
    return null;
  }
}

let store = openStorage();
const refusalListeners = [];

function refuse(error) {
  console.warn('Quillory: the browser refused to keep what the page keeps (' + error.name + ')');
  store = null;
  for (const listener of refusalListeners) listener();
}

export const storage = {
  usable() {
    return store !== null;
  },
  // Calls listener once the browser refuses a value the page keeps.
  onRefused(listener) {
    refusalListeners.push(listener);
  },
  // The value kept under name, when fits(value) says it is one; null when
  // none is kept or the storage is refused.
  read(name, fits) {
    if (!store) return null;
    let text;
    try {
      text = store.getItem(Prefix + name);
    } catch (error) {
      refuse(error);
      return null;
    }
    if (text === null) return null;
    try {
      const value = JSON.parse(text);
      if (fits(value)) return value;
    } catch (error) {
      // Not JSON: set aside below.
    }
    console.warn('Quillory: the kept ' + name + ' is not one the page keeps, and is set aside: ' +
      JSON.stringify(text.slice(0, 80)));
    this.remove(name);
    return null;
  },
  // Keeps value under name; false when the browser refuses it.
  write(name, value) {
    if (!store) return false;
    try {
      store.setItem(Prefix + name, JSON.stringify(value));
      return true;
    } catch (error) {
      refuse(error);
      return false;
    }
  },
  remove(name) {
    if (!store) return;
    try {
      store.removeItem(Prefix + name);
    } catch (error) {
      refuse(error);
    }
  },
};
