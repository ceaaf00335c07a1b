// Images importées en URL de données (base64) : utilisables telles quelles par l'écrivain PDF.
declare module '*.png?inline' {
  const url: string;
  export default url;
}
