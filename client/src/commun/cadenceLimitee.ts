/**
 * Appels espacés d'au moins `intervalleMs`, sauf le dernier (`fait === total`), toujours passé :
 * une progression se redessine quelques fois par seconde au plus, et finit sur le vrai compte.
 */
export function cadenceLimitee(
  appel: (fait: number, total: number) => void,
  intervalleMs = 250,
  maintenant: () => number = () => performance.now(),
): (fait: number, total: number) => void {
  let dernier = Number.NEGATIVE_INFINITY;
  return (fait, total) => {
    const instant = maintenant();
    if (fait < total && instant - dernier < intervalleMs) return;
    dernier = instant;
    appel(fait, total);
  };
}
