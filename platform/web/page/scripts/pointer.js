// The pointer on the picture: a tap or a press of the mouse's main button
// clicks the picture's pixel under it, whatever size the picture is shown
// at. It clicks as it comes down, as on the desktop, before anything the
// touch may bring up (the pad) moves the picture.
import { state } from './running.js';
import { onPicture, pictureRect } from './screen.js';

function clickPicture(event) {
  if (!event.isPrimary || event.button !== 0) return;
  if (state.program === 'closed' || !state.module || !state.module._WebClick) return;
  const rect = pictureRect();
  const x = Math.floor((event.clientX - rect.left) / rect.width * 320);
  const y = Math.floor((event.clientY - rect.top) / rect.height * 200);
  if (x >= 0 && x < 320 && y >= 0 && y < 200) state.module._WebClick(x, y);
}
onPicture('pointerdown', clickPicture);
