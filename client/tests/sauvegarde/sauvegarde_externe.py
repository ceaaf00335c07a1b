#!/usr/bin/env python3
"""Relit et écrit une sauvegarde chiffrée avec la bibliothèque « cryptography », sans le client.

  sauvegarde_externe.py dechiffrer FICHIER PHRASE   écrit le contenu en clair sur la sortie
  sauvegarde_externe.py chiffrer CLAIR PHRASE       écrit l'enveloppe JSON sur la sortie
"""
import json
import os
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

ITERATIONS = 600_000


def cle(phrase: str, sel: bytes, iterations: int) -> bytes:
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=sel, iterations=iterations)
    return kdf.derive(phrase.encode("utf-8"))


def dechiffrer(chemin: str, phrase: str) -> None:
    with open(chemin, encoding="utf-8") as fichier:
        enveloppe = json.load(fichier)
    sel, iv = bytes(enveloppe["sel"]), bytes(enveloppe["iv"])
    aes = AESGCM(cle(phrase, sel, enveloppe["iterations"]))
    sys.stdout.buffer.write(aes.decrypt(iv, bytes(enveloppe["donnees"]), None))


def chiffrer(chemin: str, phrase: str) -> None:
    with open(chemin, "rb") as fichier:
        clair = fichier.read()
    sel, iv = os.urandom(16), os.urandom(12)
    donnees = AESGCM(cle(phrase, sel, ITERATIONS)).encrypt(iv, clair, None)
    enveloppe = {
        "version": 1,
        "algorithme": "AES-256-GCM",
        "kdf": "PBKDF2-SHA-256",
        "iterations": ITERATIONS,
        "sel": list(sel),
        "iv": list(iv),
        "donnees": list(donnees),
    }
    sys.stdout.write(json.dumps(enveloppe, indent=2))


if __name__ == "__main__":
    action, chemin, phrase = sys.argv[1:4]
    {"dechiffrer": dechiffrer, "chiffrer": chiffrer}[action](chemin, phrase)
