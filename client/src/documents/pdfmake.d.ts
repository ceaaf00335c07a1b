// L'écrivain PDF est livré sans types ; son usage passe tout entier par rendrePdf.ts.
declare module 'pdfmake/build/pdfmake';
declare module 'pdfmake/build/vfs_fonts';
