// Gestes communs des scénarios WebDriver : saisir, cliquer, attendre un élément de la page.
export const saisir = `const [selecteur, valeur] = arguments;
  const champ = document.querySelector(selecteur);
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
  arguments[arguments.length - 1](champ.value);`;
export const cliquer = `document.querySelector(arguments[0]).click(); arguments[arguments.length - 1](true);`;

export async function attendre(session, selecteur) {
  for (let essai = 0; essai < 600; essai++) {
    const present = await session.script(
      'arguments[arguments.length - 1](!!document.querySelector(arguments[0]))',
      [selecteur],
    );
    if (present) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${selecteur} n'est pas apparu`);
}
