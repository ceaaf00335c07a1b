"""Demande la fermeture d'une fenêtre par son titre, comme la croix de la barre de titre.

Envoie le message WM_DELETE_WINDOW du protocole X11 (ce que fait un gestionnaire de fenêtres) :
le programme reçoit une demande qu'il peut retenir, pas une destruction.
Usage : python3 fermer_fenetre.py <titre>
"""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


class MessageClient(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class Evenement(ctypes.Union):
    _fields_ = [("client", MessageClient), ("remplissage", ctypes.c_long * 24)]


def fenetres(affichage, fenetre):
    racine, parent = ctypes.c_ulong(), ctypes.c_ulong()
    enfants, nombre = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(affichage, fenetre, ctypes.byref(racine), ctypes.byref(parent),
                          ctypes.byref(enfants), ctypes.byref(nombre)):
        return
    for i in range(nombre.value):
        yield enfants[i]
        yield from fenetres(affichage, enfants[i])


def principal(titre):
    affichage = x11.XOpenDisplay(None)
    if not affichage:
        sys.exit("affichage X introuvable")
    for fenetre in fenetres(affichage, x11.XDefaultRootWindow(affichage)):
        nom = ctypes.c_char_p()
        if x11.XFetchName(affichage, fenetre, ctypes.byref(nom)) and nom.value == titre.encode():
            evenement = Evenement()
            evenement.client.type = 33  # ClientMessage
            evenement.client.window = fenetre
            evenement.client.message_type = x11.XInternAtom(affichage, b"WM_PROTOCOLS", 0)
            evenement.client.format = 32
            evenement.client.l[0] = x11.XInternAtom(affichage, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(affichage, fenetre, 0, 0, ctypes.byref(evenement))
            x11.XFlush(affichage)
            return
    sys.exit(f"fenêtre « {titre} » introuvable")


principal(sys.argv[1])
