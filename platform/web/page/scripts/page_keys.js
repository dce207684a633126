// Which keys the page keeps from the programs. Tab and Shift+Tab move the
// focus among the page's parts and never reach a program (none acts on
// them); ENTER and space press the page's button or follow its link that
// has the focus; a text field of the page (the resume code's, say) types
// into itself, F8 to F11 aside. Every other key reaches the program
// wherever the focus is, as the programs' keyboard reads the whole page's
// keys (web_keyboard.cpp asks keptByPage() of each key). While the single
// file shows its page for parents and teachers (#teachers) in place of the
// magazine, every key is the page's.
import { teachersShown } from './teachers_view.js';

const typing = document.getElementById('typing');

let kept = false;

function keepsKey(event) {
  const target = event.target instanceof Element ? event.target : null;
  if (event.key === 'Tab' || teachersShown()) return true;
  if (!target || target === typing) return false;
  if (target.matches('input, textarea, select')) return !/^F(8|9|10|11)$/.test(event.key);
  if (target.matches('button, a[href], summary')) return event.key === 'Enter' || event.key === ' ';
  return false;
}

// Before any other listener of the page's: a listener on the window in its
// capture phase hears a key first.
window.addEventListener('keydown', (event) => {
  kept = keepsKey(event);
}, true);

// Whether the key now being handed round is the page's.
export function keptByPage() {
  return kept;
}
