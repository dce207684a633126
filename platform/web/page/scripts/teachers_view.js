// The single file's page for parents and teachers: a section of its own
// (#teachers, put there by assemble.mjs), shown in place of the magazine
// while the address names it or a part of it (#teachers, #guide-sources
// ...), so that its contents' links keep it shown. The site's page has
// none: its teachers.html is a page of its own.
const teachers = document.getElementById('teachers');

function namedPart() {
  if (!location.hash) return null;
  try {
    return document.getElementById(decodeURIComponent(location.hash.slice(1)));
  } catch {
    return null;
  }
}

function showNamedView() {
  const part = namedPart();
  const shown = Boolean(teachers && part && teachers.contains(part));
  document.body.classList.toggle('teachers-shown', shown);
  if (shown) part.scrollIntoView();
}

// Whether the page for parents and teachers stands in place of the magazine.
export function teachersShown() {
  return document.body.classList.contains('teachers-shown');
}

if (teachers) {
  window.addEventListener('hashchange', showNamedView);
  showNamedView();
}
