// The introduction beside or above the picture: what Quillory and
// Lanternway are, for whom and for how long, what the story tells, how to
// play, and the way to the page for parents and teachers. It is open at the
// visit's first page and folds away once the reader starts (a key to the
// magazine, a tap or a click on the picture or the pad) or with its own
// button; the About button (Shift+F9) opens it again. Folded, it stays
// folded for the rest of the visit (the tab's session).
import { keptByPage } from './page_keys.js';
import { layOut, pictureCanvas } from './screen.js';

const introduction = document.getElementById('introduction');
const aboutButton = document.getElementById('about');
const Folded = 'quillory-introduction-folded';

function foldedThisVisit() {
  try {
    return sessionStorage.getItem(Folded) === 'yes';
  } catch (error) {
    return false;  // no storage here: open at each page
  }
}

function show(open) {
  if (introduction.hidden === !open) return;
  const hadFocus = introduction.contains(document.activeElement);
  introduction.hidden = !open;
  introduction.scrollTop = 0;
  aboutButton.hidden = open;
  try {
    if (open) sessionStorage.removeItem(Folded); else sessionStorage.setItem(Folded, 'yes');
  } catch (error) {
    // Kept for as long as the page, then.
  }
  layOut();
  if (hadFocus) pictureCanvas().focus();
}

// Where the box holds more than it shows, the words fade out over Start
// reading, so that a reader sees there is more to scroll to.
function markMoreBelow() {
  const more = introduction.scrollTop + introduction.clientHeight < introduction.scrollHeight - 1;
  introduction.classList.toggle('more-below', more);
}
introduction.addEventListener('scroll', markMoreBelow, { passive: true });
new ResizeObserver(markMoreBelow).observe(introduction);

show(!foldedThisVisit());

const foldButton = document.getElementById('introduction-fold');
foldButton.addEventListener('click', () => show(false));
// Shift+F9 (controls.js) presses About, which folds the introduction again
// when it is open.
aboutButton.addEventListener('click', () => {
  const open = introduction.hidden;
  const hadFocus = document.activeElement === aboutButton;
  show(open);
  if (open && hadFocus) foldButton.focus();
});
// A key that reaches the magazine starts the reading; the page's own keys
// never come here (controls.js), nor does a key alone of Shift and the like.
// The pad's keys (made by the page, not the reader's keyboard) fold it at
// their tap's click, once the finger is up: folded at the key, the page
// would move under the finger and the click land on what came there.
document.addEventListener('keydown', (event) => {
  if (!event.isTrusted || keptByPage() || /^(Shift|Control|Alt|AltGraph|Meta|CapsLock|NumLock|F8)$/.test(event.key)) {
    return;
  }
  show(false);
});
for (const id of ['stage', 'pad']) document.getElementById(id).addEventListener('click', () => show(false));
