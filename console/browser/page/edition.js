// Which edition the page plays: Dutch (the default) or English, chosen by
// ?lang= or by the switch on the page and remembered in the page's
// storage; ?lang= wins over what is remembered. The page's HTML is written
// in Dutch: data-en holds the English of an element's text, data-en-label
// that of its aria-label.
'use strict';

const Edition = (() => {
  const kLangs = ['nl', 'en'];
  const kRemembered = 'snorkade-lang';
  // Each edition's own shipped files; snorkade.ini serves both.
  const kFiles = {nl: ['Snorkade.doc', 'SNORKADE.DAT'], en: ['Snorkade-en.doc', 'SNORKADE-EN.DAT']};
  const kWords = {
    nl: {
      loading: 'Laden...',
      noStorage: 'Je browser bewaart hier geen bestanden: wat je opslaat, verdwijnt met de pagina.',
      crashed: 'Het programma is vastgelopen: ',
      missing: (file) => file + ' ontbreekt',
      fullScreen: 'Volledig scherm',
      window: 'Venster',
      pageFault: 'Fout in de pagina: ',
      storageAborted: 'opslag afgebroken',
      keyNames: {' ': 'Spatie', Enter: 'Enter', Escape: 'Esc', Backspace: 'Wis',
        ArrowLeft: '\u2190', ArrowUp: '\u2191', ArrowDown: '\u2193', ArrowRight: '\u2192'},
      keyLabels: {' ': 'Spatie', Backspace: 'Wissen', ArrowLeft: 'Links', ArrowUp: 'Omhoog',
        ArrowDown: 'Omlaag', ArrowRight: 'Rechts'},
      more: 'Verder',
      turn: 'Draai je telefoon voor grotere letters.',
      notAFile: 'Open deze pagina via een webserver, niet als bestand: start ./play-web en ga naar ' +
        'http://127.0.0.1:8000/, of zet deze map op een webserver.',
    },
    en: {
      loading: 'Loading...',
      noStorage: 'Your browser keeps no files here: what you save is gone with the page.',
      crashed: 'The program has crashed: ',
      missing: (file) => file + ' is missing',
      fullScreen: 'Full screen',
      window: 'Window',
      pageFault: 'Error on the page: ',
      storageAborted: 'storage aborted',
      keyNames: {' ': 'Space', Enter: 'Enter', Escape: 'Esc', Backspace: 'Del',
        ArrowLeft: '\u2190', ArrowUp: '\u2191', ArrowDown: '\u2193', ArrowRight: '\u2192'},
      keyLabels: {' ': 'Space', Backspace: 'Delete', ArrowLeft: 'Left', ArrowUp: 'Up',
        ArrowDown: 'Down', ArrowRight: 'Right'},
      more: 'Continue',
      turn: 'Turn your phone for larger letters.',
      notAFile: 'Open this page through a web server, not as a file: start ./play-web and go to ' +
        'http://127.0.0.1:8000/, or put this folder on a web server.',
    },
  };

  // Private modes may refuse the storage: then the choice lasts a visit.
  function remembered() {
    try {
      return localStorage.getItem(kRemembered);
    } catch (e) {
      return null;
    }
  }

  const asked = (new URLSearchParams(location.search).get('lang') || '').toLowerCase();
  let lang = 'nl';
  if (kLangs.includes(asked)) {
    lang = asked;
    try {
      localStorage.setItem(kRemembered, lang);
    } catch (e) { /* remembered for this visit only */ }
  } else if (kLangs.includes(remembered())) {
    lang = remembered();
  }
  const other = lang === 'en' ? 'nl' : 'en';

  // The page's words in this edition, and the switch: the other edition
  // is a link to this address with its lang, the own one no link at all.
  function apply() {
    document.documentElement.lang = lang;
    if (lang === 'en') {
      // The head's: the description and the installed app's manifest.
      document.querySelector('meta[name=description]').content = document.querySelector('meta[name=description]').dataset.en;
      document.querySelector('link[rel=manifest]').href = document.querySelector('link[rel=manifest]').dataset.en;
      for (const e of document.querySelectorAll('body [data-en]')) e.textContent = e.dataset.en;
      for (const e of document.querySelectorAll('[data-en-label]')) e.setAttribute('aria-label', e.dataset.enLabel);
    }
    for (const link of document.querySelectorAll('#edition a')) {
      if (link.lang === lang) {
        link.removeAttribute('href');
        link.setAttribute('aria-current', 'true');
      } else {
        const url = new URL(location.href);
        url.searchParams.set('lang', link.lang);
        link.href = url.href;
      }
    }
  }

  return {
    lang,
    words: kWords[lang],
    shipped: kFiles[lang],
    // The other edition's files: this one never reads or writes them.
    isOthers: (name) => kFiles[other].some((f) => f.toLowerCase() === name.toLowerCase()),
    args: lang === 'en' ? ['--lang', 'en'] : [],
    apply,
  };
})();
