<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>Free software for Windows 9x boot logos</source>
        <translation>Logiciel libre pour les logos de démarrage de Windows 9x</translation>
    </message>
    <message>
        <source>Quv Logo Utility Help</source>
        <translation>Aide de Quv Logo Utility</translation>
    </message>
    <message>
        <source>README: %1</source>
        <translation>LISEZMOI : %1</translation>
    </message>
</context>
<context>
    <name>BandDialog</name>
    <message>
        <source>Band</source>
        <translation>Bande de couleurs</translation>
    </message>
    <message>
        <source>The animated colours take a gradient through the colours below; the band&apos;s pixels take them so that they flow.</source>
        <translation>Les couleurs animées prennent un dégradé passant par les couleurs ci-dessous ; les pixels de la bande les prennent de sorte qu&apos;elles défilent.</translation>
    </message>
    <message>
        <source>This logo already has a band. Replace it?

Yes takes the old band out and lays the new one in its place; No lays the new band beside it.</source>
        <translation>Ce logo a déjà une bande. La remplacer ?

Oui retire l&apos;ancienne bande et pose la nouvelle à sa place ; Non pose la nouvelle à côté.</translation>
    </message>
</context>
<context>
    <name>BandEditor</name>
    <message>
        <source>No band</source>
        <translation>Pas de bande</translation>
    </message>
    <message>
        <source>Horizontal band</source>
        <translation>Bande horizontale</translation>
    </message>
    <message>
        <source>Vertical band</source>
        <translation>Bande verticale</translation>
    </message>
    <message>
        <source>Recolour by brightness</source>
        <translation>Recolorer selon la luminosité</translation>
    </message>
    <message>
        <source>Colours &amp;near</source>
        <translation>Couleurs proc&amp;hes de</translation>
    </message>
    <message>
        <source>wi&amp;thin</source>
        <translation>à &amp;moins de</translation>
    </message>
    <message>
        <source>Add a colour</source>
        <translation>Ajouter une couleur</translation>
    </message>
    <message>
        <source>Remove the last colour</source>
        <translation>Retirer la dernière couleur</translation>
    </message>
    <message>
        <source>Flo&amp;w the other way</source>
        <translation>&amp;Défiler dans l&apos;autre sens</translation>
    </message>
    <message>
        <source>&amp;Band:</source>
        <translation>&amp;Bande :</translation>
    </message>
    <message>
        <source>C&amp;olours:</source>
        <translation>C&amp;ouleurs :</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Répétition :</translation>
    </message>
    <message>
        <source>&amp;First column</source>
        <translation>Première &amp;colonne</translation>
    </message>
    <message>
        <source>&amp;First row</source>
        <translation>Première li&amp;gne</translation>
    </message>
    <message>
        <source>Column&amp;s</source>
        <translation>Colonn&amp;es</translation>
    </message>
    <message>
        <source>Row&amp;s</source>
        <translation>Lign&amp;es</translation>
    </message>
    <message>
        <source>Flo&amp;w from light to dark</source>
        <translation>&amp;Défiler du clair au foncé</translation>
    </message>
    <message>
        <source>Flo&amp;w bottom to top</source>
        <translation>&amp;Défiler de bas en haut</translation>
    </message>
    <message>
        <source>Flo&amp;w right to left</source>
        <translation>&amp;Défiler de droite à gauche</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Pick the colour from the preview</source>
        <translation>Prendre la couleur dans l&apos;aperçu</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixels</translation>
    </message>
</context>
<context>
    <name>ChangePassword</name>
    <message>
        <source>Random Images Screen Saver</source>
        <translation>Économiseur d&apos;écran à images aléatoires</translation>
    </message>
    <message>
        <source>The password cannot be changed here. Quv Logo Saver asks for your login password when &quot;ScreenSaveUsePassword&quot; is set; change that password with passwd or your desktop&apos;s user settings.</source>
        <translation>Le mot de passe ne peut pas être modifié ici. Quv Logo Saver demande votre mot de passe de session lorsque &quot;ScreenSaveUsePassword&quot; est activé ; changez ce mot de passe avec passwd ou dans les paramètres utilisateur de votre bureau.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>-window-id needs a window id, in decimal or as 0x followed by hexadecimal digits</source>
        <translation>-window-id attend un identifiant de fenêtre, en décimal ou sous la forme 0x suivi de chiffres hexadécimaux</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3</source>
        <translation>%1 attend un nombre entier de %2 à %3</translation>
    </message>
    <message>
        <source>%1 needs a logo file or a folder of logos</source>
        <translation>%1 attend un fichier de logo ou un dossier de logos</translation>
    </message>
    <message>
        <source>%1 needs a folder of logos</source>
        <translation>%1 attend un dossier de logos</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW is not a window id</source>
        <translation>XSCREENSAVER_WINDOW n&apos;est pas un identifiant de fenêtre</translation>
    </message>
    <message>
        <source>Usage: QuvLogoSaver [MODE] [WINDOW]

Bounces the animated boot logos of Windows 95 and 98 about the screen with
their colours cycling.

As a Windows screen saver is started (a letter after an optional / or -,
in any case, and a window id after a colon or as a second parameter):
  /s            Run the saver full screen; input ends it, behind the
                password when &quot;ScreenSaveUsePassword&quot; is set.
  /p WINDOW     Show a preview inside the X11 window WINDOW (also /l).
  /c[:WINDOW]   Open the options (also any other letter, or no parameter).
  /a            Say why the password is not changed here (the saver asks
                for the login password).

As an XScreenSaver hack:
  -root         Draw into $XSCREENSAVER_WINDOW, or else onto the root window
                (the desktop&apos;s background; Ctrl+C ends it).
  -window-id ID Draw into the window ID.
  -window       Draw into a window of its own (q or Esc closes it); also
                when no window option is given.
  -fps, -no-fps, -mono, -install, -noinstall, -visual NAME are accepted
  and ignored. Options may also start with two dashes.

Settings for one run, in place of those the options dialog stores:
  --size N        Logo size from 0 (a quarter of the screen&apos;s height) to 6
                  (the whole height).
  --move-delay MS Milliseconds between two moves of one pixel, 1 to 1000.
  --anim-delay MS Milliseconds between two colour steps, 1 to 1000.
  --change S      Seconds between two logos, 5 to 6000.
  --random, --no-random
                  Logos in random order, or in list order.
  --logo PATH     A logo file, or a folder whose files are shown; repeat it
                  for more. Files that are no logo are passed over.
  --logo-folder DIR
                  A folder whose files are shown in name order, as --logo
                  with a folder (xscreensaver-settings gives its logo file
                  and its folder of logos each by its own option).

Window ids are decimal, or hexadecimal after 0x.

  --help        Show this help.
  --version     Show the version and the licence.

The exit status is 0, except 1 when /s needs a password that it cannot ask
for (it then does not start); as an XScreenSaver hack, SIGTERM and SIGINT
end the program by that signal.
</source>
        <translation>Usage : QuvLogoSaver [MODE] [FENÊTRE]

Fait rebondir sur l&apos;écran les logos de démarrage animés de Windows 95 et 98,
avec leurs couleurs qui défilent.

Lancé comme un économiseur d&apos;écran Windows (une lettre après un / ou un -
facultatif, en majuscule ou minuscule, et un identifiant de fenêtre après
deux-points ou comme second paramètre) :
  /s            Lancer l&apos;économiseur en plein écran ; une saisie le termine,
                derrière le mot de passe si &quot;ScreenSaveUsePassword&quot; est défini.
  /p FENÊTRE    Afficher un aperçu dans la fenêtre X11 FENÊTRE (aussi /l).
  /c[:FENÊTRE]  Ouvrir les options (aussi toute autre lettre, ou aucun
                paramètre).
  /a            Expliquer pourquoi le mot de passe n&apos;est pas modifié ici
                (l&apos;économiseur demande le mot de passe de session).

Comme hack de XScreenSaver :
  -root         Dessiner dans $XSCREENSAVER_WINDOW, sinon sur la fenêtre
                racine (le fond du bureau ; Ctrl+C le termine).
  -window-id ID Dessiner dans la fenêtre ID.
  -window       Dessiner dans sa propre fenêtre (q ou Échap la ferme) ; aussi
                quand aucune option de fenêtre n&apos;est donnée.
  -fps, -no-fps, -mono, -install, -noinstall, -visual NOM sont acceptées
  et ignorées. Les options peuvent aussi commencer par deux tirets.

Réglages pour une exécution, au lieu de ceux de la boîte d&apos;options :
  --size N        Taille du logo de 0 (un quart de la hauteur de l&apos;écran) à 6
                  (toute la hauteur).
  --move-delay MS Millisecondes entre deux déplacements d&apos;un pixel, 1 à 1000.
  --anim-delay MS Millisecondes entre deux pas de couleur, 1 à 1000.
  --change S      Secondes entre deux logos, 5 à 6000.
  --random, --no-random
                  Logos dans un ordre aléatoire, ou dans l&apos;ordre de la liste.
  --logo CHEMIN   Un fichier de logo, ou un dossier dont les fichiers sont
                  affichés ; à répéter pour en ajouter. Les fichiers qui ne
                  sont pas des logos sont ignorés.
  --logo-folder DOSSIER
                  Un dossier dont les fichiers sont affichés dans l&apos;ordre de
                  leurs noms, comme --logo avec un dossier
                  (xscreensaver-settings donne son fichier de logo et son
                  dossier de logos chacun par sa propre option).

Les identifiants de fenêtre sont décimaux, ou hexadécimaux après 0x.

  --help        Afficher cette aide.
  --version     Afficher la version et la licence.

Le code de sortie est 0, sauf 1 quand /s exige un mot de passe qu&apos;il ne peut
pas demander (il ne démarre alors pas) ; comme hack de XScreenSaver, SIGTERM
et SIGINT terminent le programme par ce signal.
</translation>
    </message>
</context>
<context>
    <name>DialogSettings</name>
    <message>
        <source>The logo &quot;%1&quot; under [HKEY_CURRENT_USER\%2] in %3 is not a string value; the list ends before it.</source>
        <translation>Le logo &quot;%1&quot; sous [HKEY_CURRENT_USER\%2] dans %3 n&apos;est pas une chaîne ; la liste s&apos;arrête avant lui.</translation>
    </message>
</context>
<context>
    <name>DiskImage</name>
    <message>
        <source>the disk image %1 is a %2 whose header is damaged (%3)</source>
        <translation>l&apos;image disque %1 est un %2 dont l&apos;en-tête est endommagé (%3)</translation>
    </message>
    <message>
        <source>qcow2 over the backing file %1</source>
        <translation>qcow2 sur le fichier de base %1</translation>
    </message>
    <message>
        <source>fixed-size VDI</source>
        <translation>VDI de taille fixe</translation>
    </message>
    <message>
        <source>dynamic VDI</source>
        <translation>VDI dynamique</translation>
    </message>
    <message>
        <source>the disk image %1 is a VDI of version %2.%3, which is older than VirtualBox 1.1; let VirtualBox convert it (clone the disk) and choose the clone</source>
        <translation>l&apos;image disque %1 est un VDI de version %2.%3, plus ancien que VirtualBox 1.1 ; faites-le convertir par VirtualBox (clonez le disque) et choisissez le clone</translation>
    </message>
    <message>
        <source>VirtualBox snapshot (a differencing VDI)</source>
        <translation>instantané VirtualBox (un VDI différentiel)</translation>
    </message>
    <message>
        <source>fixed VHD</source>
        <translation>VHD fixe</translation>
    </message>
    <message>
        <source>dynamic VHD</source>
        <translation>VHD dynamique</translation>
    </message>
    <message>
        <source>differencing VHD</source>
        <translation>VHD différentiel</translation>
    </message>
    <message>
        <source>growable VMDK</source>
        <translation>VMDK extensible</translation>
    </message>
    <message>
        <source>growable VMDK split into 2 GB files</source>
        <translation>VMDK extensible découpé en fichiers de 2 Go</translation>
    </message>
    <message>
        <source>preallocated VMDK</source>
        <translation>VMDK préalloué</translation>
    </message>
    <message>
        <source>preallocated VMDK split into 2 GB files</source>
        <translation>VMDK préalloué découpé en fichiers de 2 Go</translation>
    </message>
    <message>
        <source>stream-optimized VMDK</source>
        <translation>VMDK optimisé pour le flux</translation>
    </message>
    <message>
        <source>the disk image %1 is a stream-optimized VMDK, a compressed export that can only be read: import the appliance it belongs to in VMware or VirtualBox, and install into the disk that makes</source>
        <translation>l&apos;image disque %1 est un VMDK optimisé pour le flux, un export compressé qui ne peut qu&apos;être lu : importez l&apos;appliance à laquelle il appartient dans VMware ou VirtualBox, et installez dans le disque ainsi créé</translation>
    </message>
    <message>
        <source>VMware snapshot (a VMDK over %1)</source>
        <translation>instantané VMware (un VMDK sur %1)</translation>
    </message>
    <message>
        <source>raw image</source>
        <translation>image brute</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be read: %2</source>
        <translation>l&apos;image disque %1 ne peut pas être lue : %2</translation>
    </message>
    <message>
        <source>the disk image %1 is a VHD whose footer at its end is missing: it was cut short. Restore it from a copy</source>
        <translation>l&apos;image disque %1 est un VHD dont le pied de fichier manque à la fin : elle a été tronquée. Restaurez-la à partir d&apos;une copie</translation>
    </message>
    <message>
        <source>the disk image %1 is an ESX sparse VMDK of the first version, which qemu cannot write; let VMware convert it (vmware-vdiskmanager) first</source>
        <translation>l&apos;image disque %1 est un VMDK ESX clairsemé de première version, dans lequel qemu ne peut pas écrire ; faites-le d&apos;abord convertir par VMware (vmware-vdiskmanager)</translation>
    </message>
    <message>
        <source>the disk image %1 is a VHDX, a format that Windows 9x emulators do not use: choose the machine&apos;s VHD, VDI, VMDK, qcow2 or raw disk</source>
        <translation>l&apos;image disque %1 est un VHDX, un format que les émulateurs de Windows 9x n&apos;utilisent pas : choisissez le disque VHD, VDI, VMDK, qcow2 ou brut de la machine</translation>
    </message>
    <message>
        <source>bytes %1 to %2 lie outside the disk image %3 (%4 bytes)</source>
        <translation>les octets %1 à %2 se trouvent hors de l&apos;image disque %3 (%4 octets)</translation>
    </message>
    <message>
        <source>the disk image %1 ends at byte %2, before byte %3 of its disk: it was cut short. Restore it from a copy</source>
        <translation>l&apos;image disque %1 se termine à l&apos;octet %2, avant l&apos;octet %3 de son disque : elle a été tronquée. Restaurez-la à partir d&apos;une copie</translation>
    </message>
    <message>
        <source>the disk image %1 gave %2 of the %3 bytes asked for</source>
        <translation>l&apos;image disque %1 a fourni %2 des %3 octets demandés</translation>
    </message>
</context>
<context>
    <name>DiskVolume</name>
    <message>
        <source>the disk image %1 is too small to hold a disk (%2 bytes)</source>
        <translation>l&apos;image disque %1 est trop petite pour contenir un disque (%2 octets)</translation>
    </message>
    <message>
        <source>the disk image %1 holds neither a FAT volume at its start nor a primary FAT partition</source>
        <translation>l&apos;image disque %1 ne contient ni volume FAT à son début ni partition FAT primaire</translation>
    </message>
    <message>
        <source>the disk image&apos;s name %1 contains &quot;@@&quot;, which mtools would read as an offset; rename the file</source>
        <translation>le nom de l&apos;image disque %1 contient &quot;@@&quot;, que mtools lirait comme un décalage ; renommez le fichier</translation>
    </message>
    <message>
        <source>the offset %1 is not a number in range: give a byte offset from 0 to %2 into the disk image %3</source>
        <translation>le décalage %1 n&apos;est pas un nombre valide : indiquez un décalage en octets de 0 à %2 dans l&apos;image disque %3</translation>
    </message>
    <message>
        <source>the offset %1 lies beyond the end of the disk image %2 (%3 bytes)</source>
        <translation>le décalage %1 se trouve au-delà de la fin de l&apos;image disque %2 (%3 octets)</translation>
    </message>
    <message>
        <source>partition %1 of %2: only the primary partitions 1 to 4 can be named</source>
        <translation>partition %1 de %2 : seules les partitions primaires 1 à 4 peuvent être indiquées</translation>
    </message>
    <message>
        <source>the disk image %1 has no primary partition %2</source>
        <translation>l&apos;image disque %1 n&apos;a pas de partition primaire %2</translation>
    </message>
</context>
<context>
    <name>DiskWriteGuard</name>
    <message>
        <source>VMware holds the disk image %1 (the lock folder %2 is there): shut Windows down and power the virtual machine off in VMware, then try again. If VMware is closed, the folder was left behind by a crash: delete it</source>
        <translation>VMware tient l&apos;image disque %1 (le dossier de verrou %2 est présent) : arrêtez Windows et éteignez la machine virtuelle dans VMware, puis réessayez. Si VMware est fermé, le dossier est resté après un plantage : supprimez-le</translation>
    </message>
    <message>
        <source>the disk image %1 is open for writing in a running qemu (its image lock on %2 says so): shut Windows down and power the virtual machine off, then try again</source>
        <translation>l&apos;image disque %1 est ouverte en écriture dans un qemu en cours d&apos;exécution (son verrou d&apos;image sur %2 l&apos;indique) : arrêtez Windows et éteignez la machine virtuelle, puis réessayez</translation>
    </message>
    <message>
        <source>the disk image %1 is open for writing in %2 (process %3): shut Windows down, power the virtual machine off and close the emulator, then try again</source>
        <translation>l&apos;image disque %1 est ouverte en écriture dans %2 (processus %3) : arrêtez Windows, éteignez la machine virtuelle et fermez l&apos;émulateur, puis réessayez</translation>
    </message>
    <message>
        <source>the disk image %1 is a differencing VHD, which holds only the changes made over its parent %2 and cannot be written by itself: merge it into its parent in the program that made it (in VirtualBox, delete the snapshot), then choose the parent</source>
        <translation>l&apos;image disque %1 est un VHD différentiel, qui ne contient que les modifications faites sur son parent %2 et ne peut pas être écrit seul : fusionnez-le dans son parent avec le programme qui l&apos;a créé (dans VirtualBox, supprimez l&apos;instantané), puis choisissez le parent</translation>
    </message>
    <message>
        <source>the disk image %1 is a VirtualBox snapshot, which holds only the changes made over the disk %2 and cannot be written by itself: delete the machine&apos;s snapshots in VirtualBox (which merges them into its disk), then choose that disk</source>
        <translation>l&apos;image disque %1 est un instantané VirtualBox, qui ne contient que les modifications faites sur le disque %2 et ne peut pas être écrit seul : supprimez les instantanés de la machine dans VirtualBox (ce qui les fusionne dans son disque), puis choisissez ce disque</translation>
    </message>
    <message>
        <source>the disk image %1 is made over %2, which is not a file that can be looked for: choose a disk image that names its parent by its file</source>
        <translation>l&apos;image disque %1 est construite sur %2, qui n&apos;est pas un fichier que l&apos;on peut chercher : choisissez une image disque qui désigne son parent par son fichier</translation>
    </message>
    <message>
        <source>the disk image %1 is made over its parent %2, which cannot be read (%3): put the parent back beside it, then try again</source>
        <translation>l&apos;image disque %1 est construite sur son parent %2, qui ne peut pas être lu (%3) : remettez le parent à côté d&apos;elle, puis réessayez</translation>
    </message>
    <message>
        <source>Delete the machine&apos;s snapshots in VirtualBox (which merges them into %1), then try again</source>
        <translation>Supprimez les instantanés de la machine dans VirtualBox (ce qui les fusionne dans %1), puis réessayez</translation>
    </message>
    <message>
        <source>Merge %1 into %2 first, then try again</source>
        <translation>Fusionnez d&apos;abord %1 dans %2, puis réessayez</translation>
    </message>
    <message>
        <source>Install into %1, which holds the machine&apos;s current state, instead</source>
        <translation>Installez plutôt dans %1, qui contient l&apos;état actuel de la machine</translation>
    </message>
    <message>
        <source>the disk image %1 has a snapshot made over it, %2 (%3): writing %1 would corrupt that snapshot and every one after it. %4</source>
        <translation>un instantané est construit sur l&apos;image disque %1, %2 (%3) : écrire dans %1 corromprait cet instantané et tous les suivants. %4</translation>
    </message>
</context>
<context>
    <name>DriveChoice</name>
    <message>
        <source>Choose the folder or the disk image that is drive C:.</source>
        <translation>Choisissez le dossier ou l&apos;image disque qui est le lecteur C:.</translation>
    </message>
    <message>
        <source>Wine prefix</source>
        <translation>préfixe Wine</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a disk image file.</source>
        <translation>%1 n&apos;est ni un dossier ni un fichier d&apos;image disque.</translation>
    </message>
    <message>
        <source>FAT%1</source>
        <translation>FAT%1</translation>
    </message>
    <message>
        <source>%1: FAT%2</source>
        <translation>%1 : FAT%2</translation>
    </message>
    <message>
        <source>, active</source>
        <translation>, active</translation>
    </message>
</context>
<context>
    <name>DriveFiles</name>
    <message>
        <source>%1: leads to %2, outside the drive&apos;s folder %3</source>
        <translation>%1 : mène à %2, hors du dossier du lecteur %3</translation>
    </message>
    <message>
        <source>Could not look for %1.
%2</source>
        <translation>Impossible de chercher %1.
%2</translation>
    </message>
    <message>
        <source>Could not read %1.
%2</source>
        <translation>Impossible de lire %1.
%2</translation>
    </message>
    <message>
        <source>Could not write %1.
%2</source>
        <translation>Impossible d&apos;écrire %1.
%2</translation>
    </message>
    <message>
        <source>Could not read the attributes of %1.
%2</source>
        <translation>Impossible de lire les attributs de %1.
%2</translation>
    </message>
    <message>
        <source>Could not set the attributes of %1.
%2</source>
        <translation>Impossible de définir les attributs de %1.
%2</translation>
    </message>
    <message>
        <source>Could not put back the attributes of %1.
%2</source>
        <translation>Impossible de rétablir les attributs de %1.
%2</translation>
    </message>
    <message>
        <source>Could not remove %1.
%2</source>
        <translation>Impossible de supprimer %1.
%2</translation>
    </message>
    <message>
        <source>Could not create the folder %1.
%2</source>
        <translation>Impossible de créer le dossier %1.
%2</translation>
    </message>
    <message>
        <source>Could not remove the folder %1.
%2</source>
        <translation>Impossible de supprimer le dossier %1.
%2</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, which is not read</source>
        <translation>%1 est un lien symbolique, qui n&apos;est pas lu</translation>
    </message>
    <message>
        <source>The faulty copy could not be removed: %1</source>
        <translation>La copie défectueuse n&apos;a pas pu être supprimée : %1</translation>
    </message>
    <message>
        <source>Could not back up %1 as %2.
%3</source>
        <translation>Impossible de sauvegarder %1 sous %2.
%3</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; the file it points to is left alone</source>
        <translation>%1 est un lien symbolique ; le fichier vers lequel il pointe est laissé tel quel</translation>
    </message>
    <message>
        <source>the copy does not read back as the original (%1 bytes read back, %2 in the original); check the disk for errors and try again</source>
        <translation>la copie ne se relit pas comme l&apos;original (%1 octets relus, %2 dans l&apos;original) ; vérifiez que le disque n&apos;a pas d&apos;erreurs et réessayez</translation>
    </message>
</context>
<context>
    <name>DriveMap</name>
    <message>
        <source>&quot;%1&quot; is not a Windows path: it does not begin with a drive letter and a colon, such as C:.</source>
        <translation>&quot;%1&quot; n&apos;est pas un chemin Windows : il ne commence pas par une lettre de lecteur suivie de deux-points, comme C:.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Drive %1: is kept in the disk image %2, which is no folder of this machine.</source>
        <translation>Le lecteur %1: se trouve dans l&apos;image disque %2, qui n&apos;est pas un dossier de cette machine.</translation>
    </message>
    <message>
        <source>%1: is not a drive letter.</source>
        <translation>%1: n&apos;est pas une lettre de lecteur.</translation>
    </message>
    <message>
        <source>that is neither a folder nor a disk image file</source>
        <translation>ce n&apos;est ni un dossier ni un fichier d&apos;image disque</translation>
    </message>
    <message>
        <source>Drive %1: is mapped to %2, but %3. Change &quot;%1&quot; under [HKEY_CURRENT_USER\%4] in %5.</source>
        <translation>Le lecteur %1: est associé à %2, mais %3. Modifiez &quot;%1&quot; sous [HKEY_CURRENT_USER\%4] dans %5.</translation>
    </message>
    <message>
        <source>Drive %1: is not mapped to a folder. Add &quot;%1&quot;=&quot;/path/to/folder&quot; (or the path of a FAT disk image) under [HKEY_CURRENT_USER\%2] in %3, or create the Wine link %4/dosdevices/%5:.</source>
        <translation>Le lecteur %1: n&apos;est associé à aucun dossier. Ajoutez &quot;%1&quot;=&quot;/chemin/du/dossier&quot; (ou le chemin d&apos;une image disque FAT) sous [HKEY_CURRENT_USER\%2] dans %3, ou créez le lien Wine %4/dosdevices/%5:.</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <translation>Impossible de créer le dossier %1 : %2.</translation>
    </message>
    <message>
        <source>Could not make the folder %1 private to you.</source>
        <translation>Impossible de rendre le dossier %1 privé.</translation>
    </message>
    <message>
        <source>that does not exist</source>
        <translation>cela n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a disk image file</source>
        <translation>%1 n&apos;est ni un dossier ni un fichier d&apos;image disque</translation>
    </message>
    <message>
        <source>Drive %1: was not written: %2.</source>
        <translation>Le lecteur %1: n&apos;a pas été écrit : %2.</translation>
    </message>
    <message>
        <source>Drive %1: is mapped to the Wine prefix %2, which has no drive %1: (no link %2/dosdevices/%3:).</source>
        <translation>Le lecteur %1: est associé au préfixe Wine %2, qui n&apos;a pas de lecteur %1: (pas de lien %2/dosdevices/%3:).</translation>
    </message>
    <message>
        <source>Drive %1: cannot be %2: %3.</source>
        <translation>Le lecteur %1: ne peut pas être %2 : %3.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>640 x 480 (a 4:3 screen)</source>
        <translation>640 x 480 (écran 4:3)</translation>
    </message>
    <message>
        <source>320 x 400 (stored pixels)</source>
        <translation>320 x 400 (pixels stockés)</translation>
    </message>
    <message>
        <source>Other size</source>
        <translation>Autre taille</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>No Loop (back and forth)</source>
        <translation>Pendule (aller-retour)</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>As the screen saver plays it</source>
        <translation>Comme dans l&apos;économiseur d&apos;écran</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>Exporter l&apos;animation</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>One period</source>
        <translation>Un cycle</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Fichier :</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Taille :</translation>
    </message>
    <message>
        <source>&amp;Colours run:</source>
        <translation>Défilement des &amp;couleurs :</translation>
    </message>
    <message>
        <source>&amp;Delay per frame:</source>
        <translation>&amp;Délai par image :</translation>
    </message>
    <message>
        <source>F&amp;rames:</source>
        <translation>I&amp;mages :</translation>
    </message>
    <message>
        <source>PNG: frame &amp;number:</source>
        <translation>PNG : &amp;numéro d&apos;image :</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exporter</translation>
    </message>
    <message>
        <source>Nothing cycles: the picture has one frame.</source>
        <translation>Rien ne défile : l&apos;animation n&apos;a qu&apos;une image.</translation>
    </message>
    <message numerus="yes">
        <source>One period: %n frames.</source>
        <translation>
            <numerusform>Un cycle : %n image.</numerusform>
            <numerusform>Un cycle : %n images.</numerusform>
        </translation>
    </message>
    <message>
        <source>Name a file ending in .gif for the animation, or in .png for one frame.</source>
        <translation>Indiquez un fichier se terminant par .gif pour l&apos;animation, ou par .png pour une seule image.</translation>
    </message>
    <message>
        <source>Writing %1...</source>
        <translation>Écriture de %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The animation was not exported.
%1</source>
        <translation>L&apos;animation n&apos;a pas été exportée.
%1</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>One frame of the animation was written to %1.</source>
        <translation>Une image de l&apos;animation a été écrite dans %1.</translation>
    </message>
    <message>
        <source>The animation was written to %1.</source>
        <translation>L&apos;animation a été écrite dans %1.</translation>
    </message>
</context>
<context>
    <name>FatImage</name>
    <message>
        <source>&quot;%1&quot; cannot be a name inside a disk image: it contains &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; ne peut pas être un nom dans une image disque : il contient &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>could not run %1 (%2); install the mtools package</source>
        <translation>impossible d&apos;exécuter %1 (%2) ; installez le paquet mtools</translation>
    </message>
    <message>
        <source>%1 did not finish</source>
        <translation>%1 ne s&apos;est pas terminé</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2</source>
        <translation>%1 a échoué avec le code de sortie %2</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>pas de dossier temporaire : %1</translation>
    </message>
    <message>
        <source>mattrib did not list the file</source>
        <translation>mattrib n&apos;a pas listé le fichier</translation>
    </message>
    <message>
        <source>the image did not keep the read-only and hidden attributes</source>
        <translation>l&apos;image disque n&apos;a pas conservé les attributs lecture seule et caché</translation>
    </message>
    <message>
        <source>mdir did not list the file&apos;s size</source>
        <translation>mdir n&apos;a pas listé la taille du fichier</translation>
    </message>
    <message>
        <source>the disk image %1 ends at byte %2, before the end of its FAT volume at byte %3: it was cut short, and nothing is written into it. Restore the image from a copy, or repair it</source>
        <translation>l&apos;image disque %1 se termine à l&apos;octet %2, avant la fin de son volume FAT à l&apos;octet %3 : elle a été tronquée, et rien n&apos;y est écrit. Restaurez l&apos;image disque à partir d&apos;une copie, ou réparez-la</translation>
    </message>
    <message>
        <source>only %1 of the file&apos;s %2 bytes could be read</source>
        <translation>seuls %1 des %2 octets du fichier ont pu être lus</translation>
    </message>
    <message>
        <source>%1: the disk image %2 ends at byte %3, before the end of its FAT volume at byte %4, so it was cut short. Restore the image from a copy, or repair it</source>
        <translation>%1 : l&apos;image disque %2 se termine à l&apos;octet %3, avant la fin de son volume FAT à l&apos;octet %4 ; elle a donc été tronquée. Restaurez l&apos;image disque à partir d&apos;une copie, ou réparez-la</translation>
    </message>
    <message>
        <source>%1: the volume&apos;s FAT ends the file early, so the volume is damaged. Check it with fsck.fat or ScanDisk</source>
        <translation>%1 : la FAT du volume termine le fichier trop tôt ; le volume est donc endommagé. Vérifiez-le avec fsck.fat ou ScanDisk</translation>
    </message>
    <message>
        <source>the volume is full: %1 bytes are needed (the new file is written beside the old one before it replaces it). Make room on the volume and try again</source>
        <translation>le volume est plein : %1 octets sont nécessaires (le nouveau fichier est écrit à côté de l&apos;ancien avant de le remplacer). Libérez de la place sur le volume et réessayez</translation>
    </message>
    <message>
        <source>the volume&apos;s FAT is damaged: it marks %1 bytes as in use, but the files in the volume hold only %2 bytes, so nothing more can be written. Repair the volume (fsck.fat, or ScanDisk in Windows) and try again</source>
        <translation>la FAT du volume est endommagée : elle marque %1 octets comme utilisés, mais les fichiers du volume n&apos;en contiennent que %2, si bien que plus rien ne peut être écrit. Réparez le volume (fsck.fat, ou ScanDisk sous Windows) et réessayez</translation>
    </message>
    <message>
        <source>there is no FAT boot sector there</source>
        <translation>il n&apos;y a pas de secteur d&apos;amorçage FAT à cet endroit</translation>
    </message>
    <message>
        <source>its boot sector gives %1 bytes per sector, where FAT has 512, 1024, 2048 or 4096</source>
        <translation>son secteur d&apos;amorçage indique %1 octets par secteur, alors que FAT en a 512, 1024, 2048 ou 4096</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors per cluster, where FAT has a power of two from 1 to 128</source>
        <translation>son secteur d&apos;amorçage indique %1 secteurs par cluster, alors que FAT en a une puissance de deux de 1 à 128</translation>
    </message>
    <message>
        <source>its boot sector gives %1 reserved sectors, though the boot sector itself is one</source>
        <translation>son secteur d&apos;amorçage indique %1 secteurs réservés, alors que le secteur d&apos;amorçage lui-même en est un</translation>
    </message>
    <message>
        <source>its boot sector gives %1 copies of the FAT</source>
        <translation>son secteur d&apos;amorçage indique %1 copies de la FAT</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors per FAT</source>
        <translation>son secteur d&apos;amorçage indique %1 secteurs par FAT</translation>
    </message>
    <message>
        <source>its boot sector gives %1 entries for the root folder</source>
        <translation>son secteur d&apos;amorçage indique %1 entrées pour le dossier racine</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors for the whole volume</source>
        <translation>son secteur d&apos;amorçage indique %1 secteurs pour tout le volume</translation>
    </message>
    <message>
        <source>the disk image %1 has no usable FAT volume at byte %2: %3. Name the right partition or offset in the drive&apos;s setting, or repair the volume (fsck.fat, or ScanDisk in Windows)</source>
        <translation>l&apos;image disque %1 n&apos;a pas de volume FAT utilisable à l&apos;octet %2 : %3. Indiquez la bonne partition ou le bon décalage dans le réglage du lecteur, ou réparez le volume (fsck.fat, ou ScanDisk sous Windows)</translation>
    </message>
    <message>
        <source>the disk image %1 is read-only (%2): give yourself write permission to it, for example with chmod u+w, and try again</source>
        <translation>l&apos;image disque %1 est en lecture seule (%2) : donnez-vous le droit d&apos;y écrire, par exemple avec chmod u+w, et réessayez</translation>
    </message>
    <message>
        <source>the disk image %1 may not be changed (%2): it is marked immutable or append-only (lsattr shows an i or an a; chattr -i or -a removes it)</source>
        <translation>l&apos;image disque %1 ne peut pas être modifiée (%2) : elle est marquée immuable ou en ajout seul (lsattr affiche un i ou un a ; chattr -i ou -a le retire)</translation>
    </message>
    <message>
        <source>the disk image %1 lies on a read-only file system (%2): copy it elsewhere or mount its file system for writing</source>
        <translation>l&apos;image disque %1 se trouve sur un système de fichiers en lecture seule (%2) : copiez-la ailleurs ou montez son système de fichiers en écriture</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be opened for writing: %2</source>
        <translation>l&apos;image disque %1 ne peut pas être ouverte en écriture : %2</translation>
    </message>
    <message>
        <source>the disk image %1 was opened for reading only</source>
        <translation>l&apos;image disque %1 a été ouverte en lecture seule</translation>
    </message>
    <message>
        <source>its boot sector says the FATs and the root folder take %1 sectors, but the whole volume has only %2</source>
        <translation>d&apos;après son secteur d&apos;amorçage, les FAT et le dossier racine occupent %1 secteurs, mais le volume entier n&apos;en a que %2</translation>
    </message>
    <message>
        <source>mtools reported errors while reading the file (%1): the volume is damaged; check it with fsck.fat or ScanDisk</source>
        <translation>mtools a signalé des erreurs en lisant le fichier (%1) : le volume est endommagé ; vérifiez-le avec fsck.fat ou ScanDisk</translation>
    </message>
    <message>
        <source>the file written into the image does not read back as written (%1 bytes read back, %2 written): the volume is damaged; check it with fsck.fat or ScanDisk</source>
        <translation>le fichier écrit dans l&apos;image disque ne se relit pas tel qu&apos;il a été écrit (%1 octets relus, %2 écrits) : le volume est endommagé ; vérifiez-le avec fsck.fat ou ScanDisk</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Picture</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>Fit: keep proportions, margins</source>
        <translation>Ajuster : avec marges</translation>
    </message>
    <message>
        <source>Fill: keep proportions, crop</source>
        <translation>Remplir : rogné</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Étirer</translation>
    </message>
    <message>
        <source>No &amp;Loop</source>
        <translation>Pend&amp;ule</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>&amp;Placement:</source>
        <translation>&amp;Placement :</translation>
    </message>
    <message>
        <source>Bac&amp;kground:</source>
        <translation>Arrière-p&amp;lan :</translation>
    </message>
    <message>
        <source>&amp;Dithering:</source>
        <translation>&amp;Tramage :</translation>
    </message>
    <message>
        <source>Colors to &amp;Animate:</source>
        <translation>Couleurs à a&amp;nimer :</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <source>Logo Install Options</source>
        <translation>Options d&apos;installation du logo</translation>
    </message>
    <message>
        <source>Install As:</source>
        <translation>Installer comme :</translation>
    </message>
    <message>
        <source>Startup Logo</source>
        <translation>Logo de démarrage</translation>
    </message>
    <message>
        <source>Please Wait Logo</source>
        <translation>Logo « Veuillez patienter »</translation>
    </message>
    <message>
        <source>OK to Shutdown Logo</source>
        <translation>Logo « Vous pouvez éteindre »</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Drive &amp;C:</source>
        <translation>Lecteur &amp;C:</translation>
    </message>
    <message>
        <source>The folder, Wine prefix or virtual machine disk image that is drive C: of Windows 9x</source>
        <translation>Le dossier, le préfixe Wine ou l&apos;image disque de machine virtuelle qui est le lecteur C: de Windows 9x</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Parcour&amp;ir...</translation>
    </message>
    <message>
        <source>&amp;Disk Image...</source>
        <translation>&amp;Image disque...</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Dossier...</translation>
    </message>
    <message>
        <source>&amp;Partition:</source>
        <translation>&amp;Partition :</translation>
    </message>
    <message>
        <source>New logo:</source>
        <translation>Nouveau logo :</translation>
    </message>
    <message>
        <source>Installed now:</source>
        <translation>Installé maintenant :</translation>
    </message>
    <message>
        <source>&amp;Rotate at each boot</source>
        <translation>&amp;Rotation à chaque démarrage</translation>
    </message>
    <message>
        <source>Installs the first logo now; at each start of Windows, AUTOEXEC.BAT puts the next one in place for the start after.</source>
        <translation>Installe maintenant le premier logo ; à chaque démarrage de Windows, AUTOEXEC.BAT met le suivant en place pour le démarrage d&apos;après.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter...</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Re&amp;tirer</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Vers le &amp;haut</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Vers le &amp;bas</translation>
    </message>
    <message>
        <source>&amp;End rotation</source>
        <translation>&amp;Mettre fin à la rotation</translation>
    </message>
    <message>
        <source>Takes the rotation of this kind of logo out of drive C:; the logo installed last stays.</source>
        <translation>Retire du lecteur C: la rotation de ce type de logo ; le dernier logo installé reste.</translation>
    </message>
    <message>
        <source>This logo</source>
        <translation>Ce logo</translation>
    </message>
    <message>
        <source>This logo: %1</source>
        <translation>Ce logo : %1</translation>
    </message>
    <message>
        <source>Open Installed Logo</source>
        <translation>Ouvrir le logo installé</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>A %1. Shut Windows down and power the virtual machine off before you install into its disk.</source>
        <translation>Image disque (%1). Arrêtez Windows et éteignez la machine virtuelle avant d&apos;installer dans son disque.</translation>
    </message>
    <message>
        <source>A Wine prefix: its drive C:.</source>
        <translation>Un préfixe Wine : son lecteur C:.</translation>
    </message>
    <message>
        <source>A folder that is drive C:.</source>
        <translation>Un dossier qui est le lecteur C:.</translation>
    </message>
    <message>
        <source>No drive chosen</source>
        <translation>Aucun lecteur choisi</translation>
    </message>
    <message>
        <source>None installed</source>
        <translation>Aucun installé</translation>
    </message>
    <message>
        <source>Not a logo</source>
        <translation>Pas un logo</translation>
    </message>
    <message>
        <source>Cannot be read</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>Choose the Disk Image of the Virtual Machine</source>
        <translation>Choisir l&apos;image disque de la machine virtuelle</translation>
    </message>
    <message>
        <source>Choose the folder that is drive C: of your Windows 9x installation</source>
        <translation>Choisissez le dossier qui est le lecteur C: de votre installation de Windows 9x</translation>
    </message>
    <message>
        <source>Add Logos to the Rotation</source>
        <translation>Ajouter des logos à la rotation</translation>
    </message>
    <message>
        <source>A rotation takes two or more logos: add them with Add..., or untick &quot;Rotate at each boot&quot;.</source>
        <translation>Une rotation prend deux logos ou plus : ajoutez-les avec « Ajouter... », ou décochez « Rotation à chaque démarrage ».</translation>
    </message>
</context>
<context>
    <name>InstalledLogo</name>
    <message>
        <source>No %1 is installed: there is no %2 (%3).</source>
        <translation>%1 non installé : il n&apos;y a pas de %2 (%3).</translation>
    </message>
</context>
<context>
    <name>LogoInstall</name>
    <message>
        <source>Startup Logo</source>
        <translation>Logo de démarrage</translation>
    </message>
    <message>
        <source>Wait Logo</source>
        <translation>Logo d&apos;attente</translation>
    </message>
    <message>
        <source>Shutdown Logo</source>
        <translation>Logo d&apos;arrêt</translation>
    </message>
    <message>
        <source>The %1 was not installed: %2.</source>
        <translation>%1 non installé : %2.</translation>
    </message>
    <message>
        <source>The %1 was not installed: what was to be installed is not a logo (%2), so nothing was written. Load a logo or a picture and install it again.</source>
        <translation>%1 non installé : ce qui devait être installé n&apos;est pas un logo (%2), rien n&apos;a donc été écrit. Ouvrez un logo ou une image, puis installez-le à nouveau.</translation>
    </message>
    <message>
        <source>Logo Installation</source>
        <translation>Installation du logo</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2. A link is not backed up: the logo replaces the link, and the file it points to stays as it is.
%3</source>
        <translation>%1 est un lien symbolique vers %2. Un lien n&apos;est pas sauvegardé : le logo remplace le lien, et le fichier vers lequel il pointe reste tel quel.
%3</translation>
    </message>
    <message>
        <source>Original %1 backed up as %2
%3</source>
        <translation>Original %1 sauvegardé sous %2
%3</translation>
    </message>
    <message>
        <source>Quv Logo</source>
        <translation>Quv Logo</translation>
    </message>
    <message>
        <source>%1 installed as %2
%3</source>
        <translation>%1 installé comme %2
%3</translation>
    </message>
</context>
<context>
    <name>LogoRotation</name>
    <message>
        <source>%1 is not a plain file (%2), so the rotation leaves it alone. Put a file there, or set up the rotation by hand.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire (%2), la rotation n&apos;y touche donc pas. Placez-y un fichier, ou mettez en place la rotation à la main.</translation>
    </message>
    <message>
        <source>Startup Logo</source>
        <translation>Logo de démarrage</translation>
    </message>
    <message>
        <source>Wait Logo</source>
        <translation>Logo d&apos;attente</translation>
    </message>
    <message>
        <source>Shutdown Logo</source>
        <translation>Logo d&apos;arrêt</translation>
    </message>
    <message>
        <source>A rotation takes 2 to %1 logos; %2 were given.</source>
        <translation>Une rotation prend de 2 à %1 logos ; %2 ont été donnés.</translation>
    </message>
    <message>
        <source>Logo %1 of the rotation is not a logo (%2), so nothing was written.</source>
        <translation>Le logo %1 de la rotation n&apos;est pas un logo (%2), rien n&apos;a donc été écrit.</translation>
    </message>
    <message>
        <source>The paths of the rotation make lines longer than COMMAND.COM reads (%1 characters); choose a Windows directory with a shorter name.</source>
        <translation>Les chemins de la rotation donnent des lignes plus longues que ce que lit COMMAND.COM (%1 caractères) ; choisissez un répertoire Windows au nom plus court.</translation>
    </message>
    <message>
        <source>The %1 was not installed: %2.</source>
        <translation>%1 non installé : %2.</translation>
    </message>
    <message>
        <source>The rotation was not set up; the %1 stays installed.
%2</source>
        <translation>La rotation n&apos;a pas été mise en place ; le %1 reste installé.
%2</translation>
    </message>
    <message>
        <source>Quv Logo</source>
        <translation>Quv Logo</translation>
    </message>
    <message>
        <source>Rotation of %1 logos set up: at each start of Windows, C:\AUTOEXEC.BAT puts the next one in place as %2 for the start after.
%3</source>
        <translation>Rotation de %1 logos mise en place : à chaque démarrage de Windows, C:\AUTOEXEC.BAT met le suivant en place comme %2 pour le démarrage d&apos;après.
%3</translation>
    </message>
    <message>
        <source>The rotation of the %1 was not ended.
%2</source>
        <translation>La rotation du %1 n&apos;a pas été arrêtée.
%2</translation>
    </message>
    <message>
        <source>There is no rotation of the %1 to end.</source>
        <translation>Il n&apos;y a pas de rotation du %1 à arrêter.</translation>
    </message>
    <message>
        <source>Rotation of the %1 ended; %2 stays as it is.</source>
        <translation>Rotation du %1 arrêtée ; %2 reste tel quel.</translation>
    </message>
</context>
<context>
    <name>LogoSaver</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 holds no logo</source>
        <translation>%1 ne contient aucun logo</translation>
    </message>
    <message>
        <source>%1 is not a logo</source>
        <translation>%1 n&apos;est pas un logo</translation>
    </message>
    <message>
        <source>None of the files given with --logo is a logo</source>
        <translation>Aucun des fichiers donnés avec --logo n&apos;est un logo</translation>
    </message>
    <message>
        <source>The listed logo %1 cannot be shown</source>
        <translation>Le logo %1 de la liste ne peut pas être affiché</translation>
    </message>
    <message>
        <source>None of the %1 listed logos can be shown</source>
        <translation>Aucun des %1 logos de la liste ne peut être affiché</translation>
    </message>
    <message>
        <source>No logos are listed, and drive C: is not mapped</source>
        <translation>La liste ne contient aucun logo, et le lecteur C: n&apos;est associé à aucun dossier</translation>
    </message>
    <message>
        <source>No logos are listed, and there is no C:\LOGO.SYS</source>
        <translation>La liste ne contient aucun logo, et il n&apos;y a pas de C:\LOGO.SYS</translation>
    </message>
    <message>
        <source>No logos are listed, and C:\LOGO.SYS is not a logo</source>
        <translation>La liste ne contient aucun logo, et C:\LOGO.SYS n&apos;est pas un logo</translation>
    </message>
    <message>
        <source>choose logos with &quot;QuvLogoSaver /c&quot;</source>
        <translation>choisissez des logos avec &quot;QuvLogoSaver /c&quot;</translation>
    </message>
    <message>
        <source>looking for a logo failed: %1</source>
        <translation>la recherche d&apos;un logo a échoué : %1</translation>
    </message>
    <message>
        <source>a step of the animation failed: %1</source>
        <translation>une étape de l&apos;animation a échoué : %1</translation>
    </message>
    <message>
        <source>showing the picture failed: %1</source>
        <translation>l&apos;affichage de l&apos;image a échoué : %1</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>The only logo in the list is not stored as a file name in the settings</source>
        <translation>Le seul logo de la liste n&apos;est pas enregistré comme nom de fichier dans les réglages</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quv Logo Utility</source>
        <translation>Quv Logo Utility</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Startup Logo, &apos;Load&apos; to Select Image</source>
        <translation>Logo de démarrage, « Ouvrir » pour choisir une image</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Auteur :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Information on this page is saved with the logo, however if the logo is edited with a graphics editor, the information may be lost.</source>
        <translation>Les informations de cette page sont enregistrées avec le logo ; si le logo est modifié avec un éditeur d&apos;images, elles peuvent toutefois être perdues.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Animated Logo Utility</source>
        <translation>Logos animés</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Sauver &amp;sous</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Enregistrement...</translation>
    </message>
    <message>
        <source>The file is not there; it is installed with the program (make install).</source>
        <translation>Le fichier est absent ; il est installé avec le programme (make install).</translation>
    </message>
    <message>
        <source>No program to open it was found; install xdg-utils, or copy the address into your browser or mail program.</source>
        <translation>Aucun programme pour l&apos;ouvrir n&apos;a été trouvé ; installez xdg-utils, ou copiez l&apos;adresse dans votre navigateur ou votre logiciel de courrier.</translation>
    </message>
    <message>
        <source>Could not open %1
%2</source>
        <translation>Impossible d&apos;ouvrir %1
%2</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Source file has been modified, reload ?</source>
        <translation>Le fichier source a été modifié. Le recharger ?</translation>
    </message>
    <message>
        <source>Invalid File Format</source>
        <translation>Format de fichier non valide</translation>
    </message>
    <message>
        <source>Saving As...</source>
        <translation>Enregistrement sous...</translation>
    </message>
    <message>
        <source>Enter Date to Store</source>
        <translation>Saisir la date à enregistrer</translation>
    </message>
    <message>
        <source>Choose the folder that is drive C: of your Windows 9x installation</source>
        <translation>Choisissez le dossier qui est le lecteur C: de votre installation de Windows 9x</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Fichiers &amp;récents</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Installer...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Quv Logo Utility - %1[*]</source>
        <translation>Quv Logo Utility - %1[*]</translation>
    </message>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importé)</translation>
    </message>
    <message>
        <source>No Recent Files</source>
        <translation>Aucun fichier récent</translation>
    </message>
    <message>
        <source>&amp;Export Animation...</source>
        <translation>E&amp;xporter l&apos;animation...</translation>
    </message>
    <message>
        <source>Load a logo first; then export its animation.</source>
        <translation>Ouvrez d&apos;abord un logo, puis exportez son animation.</translation>
    </message>
    <message>
        <source>Open Installe&amp;d Logo...</source>
        <translation>Ouvrir le &amp;logo installé...</translation>
    </message>
    <message>
        <source>Quv Animated Logo Utility</source>
        <translation>Quv Animated Logo Utility</translation>
    </message>
    <message>
        <source>%1 cannot go into the rotation: %2
Nothing was installed.</source>
        <translation>%1 ne peut pas entrer dans la rotation : %2
Rien n&apos;a été installé.</translation>
    </message>
    <message>
        <source>Open Installed Logo</source>
        <translation>Ouvrir le logo installé</translation>
    </message>
    <message>
        <source>Invalid Mask File Format</source>
        <translation>Format de masque non valide</translation>
    </message>
    <message>
        <source>L&amp;ogo</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>&amp;Test Animation</source>
        <translation>&amp;Tester l&apos;animation</translation>
    </message>
    <message>
        <source>Adjust &amp;Palette</source>
        <translation>Ajuster la &amp;palette</translation>
    </message>
    <message>
        <source>Apply Logo &amp;Mask</source>
        <translation>Poser un &amp;masque</translation>
    </message>
    <message>
        <source>&amp;Band...</source>
        <translation>&amp;Bande...</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>Plein é&amp;cran</translation>
    </message>
    <message>
        <source>S&amp;top Animation</source>
        <translation>A&amp;rrêter l&apos;animation</translation>
    </message>
</context>
<context>
    <name>MessageNumbers</name>
    <message>
        <source>en</source>
        <comment>The language of this translation as a locale name (de, fr): numbers in messages are grouped as it groups them.</comment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>PaletteEditor</name>
    <message>
        <source>Adjust Palette</source>
        <translation>Ajuster la palette</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Échanger</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Quv Logo Saver</source>
        <translation>Quv Logo Saver</translation>
    </message>
    <message>
        <source>Type your login password to close the screen saver.</source>
        <translation>Saisissez votre mot de passe de session pour fermer l&apos;économiseur d&apos;écran.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>The password is not correct.</source>
        <translation>Le mot de passe n&apos;est pas correct.</translation>
    </message>
</context>
<context>
    <name>PasswordEdit</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>the picture declares %1 x %2 pixels, more than the %3 QuvLogo imports; reduce it in an image editor first</source>
        <translation>l&apos;image annonce %1 x %2 pixels, plus que les %3 que QuvLogo importe ; réduisez-la d&apos;abord dans un éditeur d&apos;images</translation>
    </message>
    <message>
        <source>the picture could not be read (%1)</source>
        <translation>l&apos;image n&apos;a pas pu être lue (%1)</translation>
    </message>
    <message>
        <source>compressed SVG is not imported; save it as plain SVG</source>
        <translation>le SVG compressé n&apos;est pas importé ; enregistrez-le en SVG simple</translation>
    </message>
    <message>
        <source>the SVG is larger than 64 MB</source>
        <translation>le SVG dépasse 64 Mo</translation>
    </message>
    <message>
        <source>the colours could not be reduced</source>
        <translation>les couleurs n&apos;ont pas pu être réduites</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>not a picture QuvLogo can read</source>
        <translation>pas une image que QuvLogo sait lire</translation>
    </message>
    <message>
        <source>the placed picture is not 320 x 400 pixels</source>
        <translation>l&apos;image placée ne fait pas 320 x 400 pixels</translation>
    </message>
    <message>
        <source>the picture is cut short</source>
        <translation>l&apos;image est tronquée</translation>
    </message>
    <message>
        <source>the GIF holds no picture</source>
        <translation>le GIF ne contient aucune image</translation>
    </message>
    <message>
        <source>an SVG is drawn only where fonts are loaded</source>
        <translation>un SVG n&apos;est dessiné que là où des polices sont chargées</translation>
    </message>
    <message>
        <source>the picture is %1 pixels wide, more than the %2 QuvLogo imports; reduce it in an image editor first</source>
        <translation>l&apos;image fait %1 pixels de large, plus que les %2 que QuvLogo importe ; réduisez-la d&apos;abord dans un éditeur d&apos;images</translation>
    </message>
</context>
<context>
    <name>ProgramRun</name>
    <message>
        <source>could not run %1 (%2); install the %3 package</source>
        <translation>impossible d&apos;exécuter %1 (%2) ; installez le paquet %3</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 seconds</source>
        <translation>%1 ne s&apos;est pas terminé en %2 secondes</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2</source>
        <translation>%1 a échoué avec le code de sortie %2</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>%1 has unsaved changes.</source>
        <translation>%1 contient des modifications non enregistrées.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Voulez-vous enregistrer vos modifications ?</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Quv Animated Logo Utility</source>
        <translation>Quv Animated Logo Utility</translation>
    </message>
    <message>
        <source>Invalid File Format</source>
        <translation>Format de fichier non valide</translation>
    </message>
    <message>
        <source>%1 is not a 256-colour bitmap (%2). QuvLogo can turn it into a logo: the picture takes the colours below the animated ones, and a band flows in those.</source>
        <translation>%1 n&apos;est pas une image bitmap en 256 couleurs (%2). QuvLogo peut en faire un logo : l&apos;image prend les couleurs situées sous les couleurs animées, et une bande défile dans celles-ci.</translation>
    </message>
</context>
<context>
    <name>SaverOptions</name>
    <message>
        <source>Options for Quv Logo Saver</source>
        <translation>Options de Quv Logo Saver</translation>
    </message>
    <message>
        <source>Logo &amp;Size</source>
        <translation>&amp;Taille du logo</translation>
    </message>
    <message>
        <source>&amp;Movement Delay</source>
        <translation>Délai de &amp;mouvement</translation>
    </message>
    <message>
        <source>A&amp;nimation Delay</source>
        <translation>Délai d&apos;a&amp;nimation</translation>
    </message>
    <message>
        <source>&amp;Logos</source>
        <translation>&amp;Logos</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Del</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Haut</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>&amp;Bas</translation>
    </message>
    <message>
        <source>Seconds &amp;Between Logo Change</source>
        <translation>&amp;Secondes entre deux logos</translation>
    </message>
    <message>
        <source>Random Order</source>
        <translation>Ordre aléatoire</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Select Logo File to Add</source>
        <translation>Choisir le fichier de logo à ajouter</translation>
    </message>
    <message>
        <source>Logo Files|*.sys;*.bmp|All Files|*.*</source>
        <translation>Fichiers de logo|*.sys;*.bmp|Tous les fichiers|*.*</translation>
    </message>
    <message>
        <source>Reading the settings from %1...</source>
        <translation>Lecture des réglages depuis %1...</translation>
    </message>
    <message>
        <source>Quv Logo Saver</source>
        <translation>Quv Logo Saver</translation>
    </message>
    <message>
        <source>%1 cannot be added: %2</source>
        <translation>%1 ne peut pas être ajouté : %2</translation>
    </message>
    <message>
        <source>%1 cannot be added: it is not a boot logo. It has %L2 bytes, and a boot logo has from %L3 to %L4.</source>
        <translation>%1 ne peut pas être ajouté : ce n&apos;est pas un logo de démarrage. Il fait %L2 octets, et un logo de démarrage fait de %L3 à %L4.</translation>
    </message>
    <message>
        <source>The options could not be saved.

%1</source>
        <translation>Les options n&apos;ont pas pu être enregistrées.

%1</translation>
    </message>
    <message>
        <source>%1 cannot be added: it is not a boot logo. A boot logo is a bitmap of 4 or 8 bits per pixel, and this file does not begin like one. If it is a picture, QuvLogo makes a logo of it.</source>
        <translation>%1 ne peut pas être ajouté : ce n&apos;est pas un logo de démarrage. Un logo de démarrage est un bitmap de 4 ou 8 bits par pixel, et ce fichier ne commence pas comme tel. Si c&apos;est une image, QuvLogo peut en faire un logo.</translation>
    </message>
</context>
<context>
    <name>SaverWindow</name>
    <message>
        <source>a preview needs the id of the preview area&apos;s window, as in &quot;/p 0x2a00007&quot;</source>
        <translation>un aperçu attend l&apos;identifiant de la fenêtre de la zone d&apos;aperçu, comme dans &quot;/p 0x2a00007&quot;</translation>
    </message>
    <message>
        <source>a preview draws into another program&apos;s window, which needs X11 (or XWayland)</source>
        <translation>un aperçu dessine dans la fenêtre d&apos;un autre programme, ce qui exige X11 (ou XWayland)</translation>
    </message>
    <message>
        <source>window %1 does not exist</source>
        <translation>la fenêtre %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>window %1 is a top-level window; a preview needs the preview area&apos;s window</source>
        <translation>la fenêtre %1 est une fenêtre de premier niveau ; un aperçu attend la fenêtre de la zone d&apos;aperçu</translation>
    </message>
    <message>
        <source>Quv Logo Saver</source>
        <translation>Quv Logo Saver</translation>
    </message>
    <message>
        <source>-root draws onto the root window of X11, and there is no X11 display</source>
        <translation>-root dessine sur la fenêtre racine de X11, et il n&apos;y a pas d&apos;affichage X11</translation>
    </message>
    <message>
        <source>drawing into window %1 needs X11 (or XWayland)</source>
        <translation>dessiner dans la fenêtre %1 exige X11 (ou XWayland)</translation>
    </message>
    <message>
        <source>cannot draw into window %1</source>
        <translation>impossible de dessiner dans la fenêtre %1</translation>
    </message>
    <message>
        <source>window %1 went away before it was shown</source>
        <translation>la fenêtre %1 a disparu avant d&apos;être affichée</translation>
    </message>
    <message>
        <source>the root window&apos;s visual takes no 24-bit colour picture</source>
        <translation>le visual de la fenêtre racine n&apos;accepte pas d&apos;image en couleurs 24 bits</translation>
    </message>
</context>
<context>
    <name>SettingsKey</name>
    <message>
        <source>There is no value &quot;%1&quot; under [%2] in %3.</source>
        <translation>Il n&apos;y a pas de valeur &quot;%1&quot; sous [%2] dans %3.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>a key line without its closing ], and the values under it</source>
        <translation>une ligne de clé sans son ] fermant, et les valeurs qui la suivent</translation>
    </message>
    <message>
        <source>a value before the first key</source>
        <translation>une valeur avant la première clé</translation>
    </message>
    <message>
        <source>a value that is neither a string in quotes, a dword nor hex bytes</source>
        <translation>une valeur qui n&apos;est ni une chaîne entre guillemets, ni un dword, ni des octets hex</translation>
    </message>
    <message>
        <source>a line that is neither a key, a value nor a comment</source>
        <translation>une ligne qui n&apos;est ni une clé, ni une valeur, ni un commentaire</translation>
    </message>
    <message>
        <source>%1: skipped %2; the file keeps it as it is.</source>
        <translation>%1 : élément ignoré (%2) ; le fichier le conserve tel quel.</translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation>Impossible de lire %1 : %2.</translation>
    </message>
    <message>
        <source>Could not change %1: another program keeps it locked.</source>
        <translation>Impossible de modifier %1 : un autre programme le verrouille.</translation>
    </message>
    <message>
        <source>Could not change %1: no permission to create its lock file.</source>
        <translation>Impossible de modifier %1 : pas le droit de créer son fichier de verrou.</translation>
    </message>
    <message>
        <source>Could not change %1: its lock file could not be made.</source>
        <translation>Impossible de modifier %1 : son fichier de verrou n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <translation>Impossible de créer le dossier %1 : %2.</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>Impossible d&apos;écrire %1 : %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid key name.</source>
        <translation>&quot;%1&quot; n&apos;est pas un nom de clé valide.</translation>
    </message>
    <message>
        <source>There is no key [%1] in %2.</source>
        <translation>Il n&apos;y a pas de clé [%1] dans %2.</translation>
    </message>
    <message>
        <source>Could not change %1: these settings were read once to be used, not changed.</source>
        <translation>Impossible de modifier %1 : ces réglages ont été lus une fois pour être utilisés, pas pour être modifiés.</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Animated Logo Utility</source>
        <translation>Logos animés</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Startup Options</source>
        <translation>Options de démarrage</translation>
    </message>
    <message>
        <source>Colors to Animate</source>
        <translation>Couleurs à animer</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>No Loop</source>
        <translation>Pendule</translation>
    </message>
    <message>
        <source>Test Animation</source>
        <translation>Tester l&apos;animation</translation>
    </message>
    <message>
        <source>Adjust Palette</source>
        <translation>Ajuster la palette</translation>
    </message>
    <message>
        <source>Apply Logo Mask</source>
        <translation>Poser un masque</translation>
    </message>
    <message>
        <source>Stop Animation</source>
        <translation>Arrêter l&apos;animation</translation>
    </message>
    <message>
        <source>Band...</source>
        <translation>Bande...</translation>
    </message>
</context>
<context>
    <name>VerifyPassword</name>
    <message>
        <source>the PAM service file %1 is missing from /etc/pam.d; reinstall Quv Logo Saver or copy it there from the installation&apos;s etc/pam.d</source>
        <translation>le fichier de service PAM %1 est absent de /etc/pam.d ; réinstallez Quv Logo Saver ou copiez-le depuis le dossier etc/pam.d de l&apos;installation</translation>
    </message>
    <message>
        <source>a password is required (&quot;ScreenSaveUsePassword&quot; is set), but it cannot be asked for: %1. The saver does not start.</source>
        <translation>un mot de passe est exigé (&quot;ScreenSaveUsePassword&quot; est défini), mais il ne peut pas être demandé : %1. L&apos;économiseur ne démarre pas.</translation>
    </message>
    <message>
        <source>the password cannot be asked for (%1); the saver goes on</source>
        <translation>le mot de passe ne peut pas être demandé (%1) ; l&apos;économiseur continue</translation>
    </message>
</context>
<context>
    <name>VolumeMount</name>
    <message>
        <source>%1 is not installed (Debian package %2)</source>
        <translation>%1 n&apos;est pas installé (paquet Debian %2)</translation>
    </message>
    <message>
        <source>/dev/fuse cannot be opened (%1): FUSE is not available here</source>
        <translation>/dev/fuse ne peut pas être ouvert (%1) : FUSE n&apos;est pas disponible ici</translation>
    </message>
    <message>
        <source>the disk image %1 is a %2, which is reached only through a FUSE mount, but %3</source>
        <translation>l&apos;image disque %1 est un %2, accessible seulement par un montage FUSE, mais %3</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>pas de dossier temporaire : %1</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be opened: %2</source>
        <translation>l&apos;image disque %1 ne peut pas être ouverte : %2</translation>
    </message>
    <message>
        <source>the disk image %1 could not be mounted through nbdfuse: %2</source>
        <translation>l&apos;image disque %1 n&apos;a pas pu être montée par nbdfuse : %2</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>il n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the FAT volume at byte %1 of the disk image %2 has faults already, so nothing is written into it (fsck.fat: %3). Repair it with ScanDisk in Windows, then try again</source>
        <translation>le volume FAT à l&apos;octet %1 de l&apos;image disque %2 a déjà des défauts, rien n&apos;y est donc écrit (fsck.fat : %3). Réparez-le avec ScanDisk dans Windows, puis réessayez</translation>
    </message>
    <message>
        <source>the volume of the disk image %1 could not be checked: %2</source>
        <translation>le volume de l&apos;image disque %1 n&apos;a pas pu être vérifié : %2</translation>
    </message>
    <message>
        <source>the mount of the disk image %1 did not end: %2</source>
        <translation>le montage de l&apos;image disque %1 ne s&apos;est pas terminé : %2</translation>
    </message>
    <message>
        <source>nbdfuse is still running</source>
        <translation>nbdfuse tourne encore</translation>
    </message>
    <message>
        <source>after the write, fsck.fat finds faults in the FAT volume of the disk image %1 (%2), so nothing was written into the image: it is as it was</source>
        <translation>après l&apos;écriture, fsck.fat trouve des défauts dans le volume FAT de l&apos;image disque %1 (%2), rien n&apos;a donc été écrit dans l&apos;image : elle est telle qu&apos;elle était</translation>
    </message>
    <message>
        <source>the changes could not be written into the disk image %1: %2</source>
        <translation>les modifications n&apos;ont pas pu être écrites dans l&apos;image disque %1 : %2</translation>
    </message>
    <message>
        <source>after the write, qemu-img check finds faults in the disk image %1: %2</source>
        <translation>après l&apos;écriture, qemu-img check trouve des défauts dans l&apos;image disque %1 : %2</translation>
    </message>
    <message>
        <source>after the write, the disk image %1 is no longer the %2 it was%3</source>
        <translation>après l&apos;écriture, l&apos;image disque %1 n&apos;est plus ce qu&apos;elle était (%2)%3</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>another Quv Logo Saver (its options or the saver) is running; this one ends</source>
        <translation>un autre Quv Logo Saver (ses options ou l&apos;économiseur) est en cours ; celui-ci se termine</translation>
    </message>
    <message>
        <source>choose logos in xscreensaver-settings or with &quot;QuvLogoSaver /c&quot;</source>
        <translation>choisissez des logos dans xscreensaver-settings ou avec &quot;QuvLogoSaver /c&quot;</translation>
    </message>
</context>
<context>
    <name>quv::ContextHelp</name>
    <message>
        <source>&amp;Whats This ?</source>
        <translation>&amp;Qu&apos;est-ce que c&apos;est ?</translation>
    </message>
    <message>
        <source>What&apos;s This ?</source>
        <translation>Qu&apos;est-ce que c&apos;est ?</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>quv::HelpBook</name>
    <message>
        <source>Quv Logo Utility Help</source>
        <translation>Aide de Quv Logo Utility</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
</context>
<context>
    <name>quv::LogoDocument</name>
    <message>
        <source>Reload</source>
        <translation>le rechargement</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>l&apos;importation de l&apos;image</translation>
    </message>
    <message>
        <source>Lay Band</source>
        <translation>la pose de la bande</translation>
    </message>
    <message>
        <source>Apply Palette</source>
        <translation>l&apos;application de la palette</translation>
    </message>
    <message>
        <source>Apply Mask</source>
        <translation>la pose du masque</translation>
    </message>
    <message>
        <source>Change Colors to Animate</source>
        <translation>la modification des couleurs à animer</translation>
    </message>
    <message>
        <source>Change Reverse</source>
        <translation>le changement de « Inverser »</translation>
    </message>
    <message>
        <source>Change No Loop</source>
        <translation>le changement de « Pendule »</translation>
    </message>
    <message>
        <source>Edit Author</source>
        <translation>la modification de l&apos;auteur</translation>
    </message>
    <message>
        <source>Edit Description</source>
        <translation>la modification de la description</translation>
    </message>
    <message>
        <source>Change Date</source>
        <translation>la modification de la date</translation>
    </message>
    <message>
        <source>%1 was not written: there is no valid logo to save (%2).</source>
        <translation>%1 n&apos;a pas été écrit : il n&apos;y a pas de logo valide à enregistrer (%2).</translation>
    </message>
</context>
</TS>
