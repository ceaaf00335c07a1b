/** Identité de l'éditeur (fictive, pour la démonstration) : aide, À propos. */
export const editeur = {
  nom: 'Studio TANDIK Logiciels (éditeur fictif)',
  slogan: 'Des outils de gestion sobres, pensés pour les bureaux d’Afrique centrale',
  titreResponsable: 'Directeur de la publication',
  nomResponsable: 'Aurélien Mabiala-Nkounkou',
  whatsappSupport: '+242 06 000 00 00',
  portail: 'https://tandik.example',
} as const;
