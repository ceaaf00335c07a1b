import { describe, expect, it } from 'vitest';
import { cadenceLimitee } from '../../src/commun/cadenceLimitee';

describe('cadenceLimitee', () => {
  it('laisse passer un appel par intervalle, et toujours le dernier', () => {
    let instant = 0;
    const vus: number[] = [];
    const avancer = cadenceLimitee(
      (fait) => vus.push(fait),
      250,
      () => instant,
    );
    for (const [t, fait] of [
      [0, 100],
      [100, 200],
      [249, 300],
      [250, 400],
      [300, 500],
      [320, 1000],
    ]) {
      instant = t;
      avancer(fait, 1000);
    }
    expect(vus).toEqual([100, 400, 1000]);
  });
});
