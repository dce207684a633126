// The text layer for screen readers: the text of the screen now shown, the
// text read aloud speaks of it, whether or not read aloud is on, in the
// page's live region (#text-layer, aria-live="polite"). Each text the
// program says of its screen comes as a paragraph of its own, which a
// screen reader reads as it comes; a new screen starts with none.
const layer = document.getElementById('text-layer');

export const textLayer = {
  add(text) {
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    layer.append(paragraph);
  },
  clear() {
    layer.replaceChildren();
  },
};
