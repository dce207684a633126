// The story's place kept in the page: the bookmark, on unless the reader
// switches it off (on the desktop it is off unless asked for: a page is
// reloaded, and a tab dropped, far more often than a window is closed).
// The story keeps and forgets its place as on the desktop, through the
// program's host (runner.js: bookmark, keepBookmark), and the page asks it
// to keep its place whenever the page is hidden or closed. The text kept is
// the story's own; the story reads it back and says what it finds wrong.
// A line under the controls says where the place is kept, with the
// buttons to forget it and to switch the bookmark off; on a small page they
// fold under My place (the page's style says where), which opens them.
// Shift+F7 (controls.js) opens them where they fold and gives the focus to
// the first of them.
import { state } from './running.js';
import { layOut } from './screen.js';
import { keepSetting, settings } from './settings.js';
import { storage } from './storage.js';

// The story reads at most 511 bytes of a bookmark.
const BookmarkBytes = 512;

function isBookmark(value) {
  return typeof value === 'string' && new TextEncoder().encode(value).length < BookmarkBytes;
}

export const keeping = {
  // Forgotten by the reader during this run of the story: nothing more is
  // kept until the story starts again.
  forgotten: false,
  // A program starts: what it keeps is kept again.
  begin() {
    this.forgotten = false;
  },
  // Whether the story's place is kept: the bookmark on, and a storage.
  on() {
    return settings.bookmark && storage.usable() && !this.forgotten;
  },
  // The bookmark's text, '' when none is kept.
  bookmark() {
    return this.on() ? storage.read('bookmark', isBookmark) || '' : '';
  },
  // Keeps the story's text; '' forgets it.
  keepBookmark(text) {
    if (!this.on()) return;
    if (text === '') storage.remove('bookmark');
    else storage.write('bookmark', text);
    showKeeping();
  },
};

// The page put away: the running program keeps what it keeps (the story
// its place), while the page can still write.
function keepNow() {
  if (state.module && state.module._WebKeep) state.module._WebKeep();
}
window.addEventListener('pagehide', keepNow);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') keepNow();
});

const line = document.getElementById('kept-line');
const forgetButton = document.getElementById('forget-place');
const bookmarkButton = document.getElementById('bookmark');

export function showKeeping() {
  const usable = storage.usable();
  bookmarkButton.hidden = !usable;
  bookmarkButton.setAttribute('aria-pressed', String(settings.bookmark));
  forgetButton.hidden = !keeping.on() || keeping.bookmark() === '';
  if (!usable) line.textContent = 'This browser keeps nothing for this page: your place cannot be kept.';
  else if (!settings.bookmark) line.textContent = 'Your place is not kept.';
  else line.textContent = 'Your place is kept on this device only.';
}

forgetButton.addEventListener('click', () => {
  storage.remove('bookmark');
  keeping.forgotten = true;
  showKeeping();
  line.textContent = 'Your place is forgotten. It is kept again from the next time you open Lanternway.';
});
bookmarkButton.addEventListener('click', () => {
  // Switched off, what was kept is forgotten, as nothing more is kept.
  if (settings.bookmark) storage.remove('bookmark');
  keepSetting('bookmark', !settings.bookmark);
  showKeeping();
});
storage.onRefused(showKeeping);

const myPlace = document.getElementById('my-place');
function foldMyPlace(open) {
  myPlace.setAttribute('aria-expanded', String(open));
  layOut();
  // A phone on its side scrolls the column beside the picture: what opened
  // comes into view.
  if (open) document.getElementById('resume').scrollIntoView({ block: 'nearest' });
}
myPlace.addEventListener('click', () => foldMyPlace(myPlace.getAttribute('aria-expanded') !== 'true'));

// Shift+F7: the place's parts open, the focus on the first one shown.
export function reachMyPlace() {
  if (myPlace.getAttribute('aria-expanded') !== 'true') foldMyPlace(true);
  const first = Array.from(document.querySelectorAll('#keeping-parts button, #keeping-parts input'))
    .find((part) => part.getClientRects().length > 0);
  if (first) first.focus();
}
