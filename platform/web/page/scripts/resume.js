// The resume code in the page: "My code" shows the code of the reader's
// place now, made by the story's own rules (the story module's
// WebPlaceCode), large and in groups, to copy onto paper; the field takes a
// code typed in and goes on there (magazine.js), or says why the story
// finds it wrong, and nothing changes.
import { goOnAt } from './magazine.js';
import { state } from './running.js';
import { layOut, pictureCanvas } from './screen.js';

const shown = document.getElementById('code-shown');
const form = document.getElementById('resume');
const field = document.getElementById('resume-code');
const message = document.getElementById('resume-message');

// The story module's code of the place now, '' in the other programs.
function placeCode(module) {
  if (!module || !module._WebPlaceCode) return '';
  const at = module._WebPlaceCode();
  const end = module.HEAPU8.indexOf(0, at);
  return new TextDecoder().decode(module.HEAPU8.subarray(at, end));
}

document.getElementById('my-code').addEventListener('click', () => {
  const code = state.program === 'story' ? placeCode(state.module) : '';
  shown.replaceChildren();
  if (code) {
    const written = document.createElement('strong');
    written.className = 'code';
    written.textContent = code;
    shown.append('Your code: ', written,
      ' Write it down, then type it in here, or on another computer, to go on from this page of the story.');
  } else {
    shown.textContent = 'Your code is shown while you read Lanternway.';
  }
  shown.hidden = false;
  layOut();
  // A phone on its side scrolls the column beside the picture: the code
  // comes into view.
  shown.scrollIntoView({ block: 'nearest' });
});

form.addEventListener('submit', async (event) => {
  event.preventDefault();
  message.textContent = '';
  const wrong = await goOnAt(field.value);
  message.textContent = wrong;
  if (!wrong) {
    form.reset();
    shown.hidden = true;
    pictureCanvas().focus();
  }
  layOut();
  // Where the side scrolls (a phone), what is wrong comes into view.
  if (wrong) message.scrollIntoView({ block: 'nearest' });
});
