// What went wrong while the magazine came, said on the page in plain HTML
// (the panel #trouble over the picture), for what the programs cannot say
// themselves: the disk or a program's code did not arrive, or came
// damaged. It needs nothing but the page itself: not the disk's font, not
// a program.
import { textLayer } from './text_layer.js';

const panel = document.getElementById('trouble');
const whatText = document.getElementById('trouble-what');
const todoText = document.getElementById('trouble-todo');
const tryAgain = document.getElementById('try-again');
const loading = document.getElementById('loading');

// What to do when a file did not arrive from the site.
export const CheckConnection = 'Check the connection, then press Try again.';

// Shows `what` went wrong and what to do; with `retry`, a Try again button
// that hides the panel and resolves the promise returned. Without one the
// promise never resolves: nothing the page can do helps.
export function showTrouble({ what, todo, retry = false }) {
  console.warn('Quillory: ' + what);
  whatText.textContent = what;
  todoText.textContent = todo;
  tryAgain.hidden = !retry;
  loading.hidden = true;
  panel.hidden = false;
  // The panel covers the picture: what the text layer said of the screen
  // is no longer shown (the panel, an alert, is read out itself).
  textLayer.clear();
  if (retry) tryAgain.focus();
  return new Promise((resolve) => {
    if (!retry) return;
    tryAgain.onclick = () => {
      tryAgain.onclick = null;
      panel.hidden = true;
      document.getElementById('screen').focus();
      resolve();
    };
  });
}
