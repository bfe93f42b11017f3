// The page's words about the player's progress (platform/web/store.js tells them as
// 'cakeshopkeep' events): the game open in another tab, with "Play here"; progress not kept;
// a save that failed and is being tried again; a damaged store set aside. Outside the canvas,
// so that screen readers and tests read it.
'use strict';

(function () {
  const box = document.getElementById('keep');
  if (!box) return;
  const text = box.querySelector('p');
  const button = box.querySelector('button');
  const TEXTS = {
    elsewhere: 'The game is open in another tab.',
    lost: 'The game is open in another tab.',
    unavailable: 'Progress is not kept: this browser lets the page keep nothing (a private ' +
        'window?). You can play, but it starts afresh next time.',
    unreadable: 'Your saved progress could not be read, so nothing is saved on this visit ' +
        '(what was saved before is left as it was). Reload the page to try again.',
    failing: 'Your progress could not be saved just now; trying again.',
    damaged: 'Your saved progress was damaged. It was kept aside and the game starts afresh.',
  };
  // A note that needs no answer fades after a while (or at a tap); the rest stay while they hold.
  const FADES = {damaged: 20000, unavailable: 20000, unreadable: 20000};
  let fade = null;

  function show(detail) {
    const words = TEXTS[detail.state] || '';
    clearTimeout(fade);
    text.textContent = words && detail.state === 'failing' && detail.reason
      ? `${words} (${detail.reason})` : words;
    button.hidden = !(detail.state === 'elsewhere' || detail.state === 'lost');
    box.hidden = !words;
    box.dataset.state = detail.state;
    document.body.dataset.keep = words ? detail.state : '';
    if (FADES[detail.state]) fade = setTimeout(() => { box.hidden = true; }, FADES[detail.state]);
  }

  window.addEventListener('cakeshopkeep', (e) => show(e.detail));
  if (window.cakeshopKeep) show(window.cakeshopKeep);
  button.addEventListener('click', () => window.dispatchEvent(new Event('cakeshopplayhere')));
  box.addEventListener('click', (e) => {
    if (e.target !== button && FADES[box.dataset.state]) box.hidden = true;
  });
})();
