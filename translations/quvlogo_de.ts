<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Free software for Windows 9x boot logos</source>
        <translation>Freie Software für Windows-9x-Startlogos</translation>
    </message>
    <message>
        <source>Quv Logo Utility Help</source>
        <translation>Hilfe zu Quv Logo Utility</translation>
    </message>
    <message>
        <source>README: %1</source>
        <translation>LIESMICH: %1</translation>
    </message>
</context>
<context>
    <name>BandDialog</name>
    <message>
        <source>Band</source>
        <translation>Farbband</translation>
    </message>
    <message>
        <source>The animated colours take a gradient through the colours below; the band&apos;s pixels take them so that they flow.</source>
        <translation>Die animierten Farben erhalten einen Verlauf durch die Farben unten; die Pixel des Farbbands erhalten sie so, dass sie fließen.</translation>
    </message>
    <message>
        <source>This logo already has a band. Replace it?

Yes takes the old band out and lays the new one in its place; No lays the new band beside it.</source>
        <translation>Dieses Logo hat bereits ein Farbband. Ersetzen?

Ja nimmt das alte Farbband heraus und legt das neue an seine Stelle; Nein legt das neue daneben.</translation>
    </message>
</context>
<context>
    <name>BandEditor</name>
    <message>
        <source>No band</source>
        <translation>Kein Farbband</translation>
    </message>
    <message>
        <source>Horizontal band</source>
        <translation>Waagerechtes Farbband</translation>
    </message>
    <message>
        <source>Vertical band</source>
        <translation>Senkrechtes Farbband</translation>
    </message>
    <message>
        <source>Recolour by brightness</source>
        <translation>Nach Helligkeit umfärben</translation>
    </message>
    <message>
        <source>Colours &amp;near</source>
        <translation>Farben nah&amp;e</translation>
    </message>
    <message>
        <source>wi&amp;thin</source>
        <translation>im Abs&amp;tand</translation>
    </message>
    <message>
        <source>Add a colour</source>
        <translation>Farbe hinzufügen</translation>
    </message>
    <message>
        <source>Remove the last colour</source>
        <translation>Letzte Farbe entfernen</translation>
    </message>
    <message>
        <source>Flo&amp;w the other way</source>
        <translation>In Gegen&amp;richtung fließen</translation>
    </message>
    <message>
        <source>&amp;Band:</source>
        <translation>&amp;Farbband:</translation>
    </message>
    <message>
        <source>C&amp;olours:</source>
        <translation>Far&amp;ben:</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Wiederholen:</translation>
    </message>
    <message>
        <source>&amp;First column</source>
        <translation>Erste &amp;Spalte</translation>
    </message>
    <message>
        <source>&amp;First row</source>
        <translation>Erste &amp;Zeile</translation>
    </message>
    <message>
        <source>Column&amp;s</source>
        <translation>Spalte&amp;n</translation>
    </message>
    <message>
        <source>Row&amp;s</source>
        <translation>Zeile&amp;n</translation>
    </message>
    <message>
        <source>Flo&amp;w from light to dark</source>
        <translation>Von hell nach dun&amp;kel fließen</translation>
    </message>
    <message>
        <source>Flo&amp;w bottom to top</source>
        <translation>Von unten nach &amp;oben fließen</translation>
    </message>
    <message>
        <source>Flo&amp;w right to left</source>
        <translation>Von &amp;rechts nach links fließen</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Pick the colour from the preview</source>
        <translation>Farbe aus der Vorschau aufnehmen</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 Pixel</translation>
    </message>
</context>
<context>
    <name>ChangePassword</name>
    <message>
        <source>Random Images Screen Saver</source>
        <translation>Bildschirmschoner mit Zufallsbildern</translation>
    </message>
    <message>
        <source>The password cannot be changed here. Quv Logo Saver asks for your login password when &quot;ScreenSaveUsePassword&quot; is set; change that password with passwd or your desktop&apos;s user settings.</source>
        <translation>Das Kennwort kann hier nicht geändert werden. Quv Logo Saver fragt nach Ihrem Anmeldekennwort, wenn &quot;ScreenSaveUsePassword&quot; gesetzt ist; ändern Sie dieses Kennwort mit passwd oder in den Benutzereinstellungen Ihres Desktops.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>-window-id needs a window id, in decimal or as 0x followed by hexadecimal digits</source>
        <translation>-window-id braucht eine Fenster-ID, dezimal oder als 0x gefolgt von Hexadezimalziffern</translation>
    </message>
    <message>
        <source>%1 needs a whole number from %2 to %3</source>
        <translation>%1 braucht eine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>%1 needs a logo file or a folder of logos</source>
        <translation>%1 braucht eine Logodatei oder einen Ordner mit Logos</translation>
    </message>
    <message>
        <source>%1 needs a folder of logos</source>
        <translation>%1 braucht einen Ordner mit Logos</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>XSCREENSAVER_WINDOW is not a window id</source>
        <translation>XSCREENSAVER_WINDOW ist keine Fenster-ID</translation>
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
        <translation>Aufruf: QuvLogoSaver [MODUS] [FENSTER]

Lässt die animierten Startlogos von Windows 95 und 98 mit laufenden Farben
über den Bildschirm springen.

Wie ein Windows-Bildschirmschoner gestartet (ein Buchstabe nach einem
optionalen / oder -, in beliebiger Schreibweise, und eine Fenster-ID nach
einem Doppelpunkt oder als zweiter Parameter):
  /s            Den Schoner im Vollbild ausführen; eine Eingabe beendet ihn,
                hinter dem Kennwort, wenn &quot;ScreenSaveUsePassword&quot; gesetzt ist.
  /p FENSTER    Eine Vorschau im X11-Fenster FENSTER zeigen (auch /l).
  /c[:FENSTER]  Die Optionen öffnen (auch jeder andere Buchstabe oder kein
                Parameter).
  /a            Erklären, warum das Kennwort hier nicht geändert wird (der
                Schoner fragt nach dem Anmeldekennwort).

Als XScreenSaver-Hack:
  -root         In $XSCREENSAVER_WINDOW zeichnen, sonst in das Root-Fenster
                (den Hintergrund des Desktops; Strg+C beendet es).
  -window-id ID In das Fenster ID zeichnen.
  -window       In ein eigenes Fenster zeichnen (q oder Esc schließt es);
                auch, wenn keine Fensteroption angegeben ist.
  -fps, -no-fps, -mono, -install, -noinstall, -visual NAME werden
  angenommen und ignoriert. Optionen dürfen auch mit zwei Strichen beginnen.

Einstellungen für einen Lauf, anstelle derer, die der Optionsdialog speichert:
  --size N        Logogröße von 0 (ein Viertel der Bildschirmhöhe) bis 6
                  (die ganze Höhe).
  --move-delay MS Millisekunden zwischen zwei Bewegungen um ein Pixel,
                  1 bis 1000.
  --anim-delay MS Millisekunden zwischen zwei Farbschritten, 1 bis 1000.
  --change S      Sekunden zwischen zwei Logos, 5 bis 6000.
  --random, --no-random
                  Logos in zufälliger Reihenfolge oder in Listenreihenfolge.
  --logo PFAD     Eine Logodatei oder ein Ordner, dessen Dateien gezeigt
                  werden; für weitere wiederholen. Dateien, die kein Logo
                  sind, werden übergangen.
  --logo-folder ORDNER
                  Ein Ordner, dessen Dateien nach Namen geordnet gezeigt
                  werden, wie --logo mit einem Ordner (xscreensaver-settings
                  übergibt seine Logodatei und seinen Ordner mit Logos mit je
                  einer eigenen Option).

Fenster-IDs sind dezimal oder hexadezimal nach 0x.

  --help        Diese Hilfe zeigen.
  --version     Die Version und die Lizenz zeigen.

Der Exit-Status ist 0, außer 1, wenn /s ein Kennwort braucht, nach dem es
nicht fragen kann (der Schoner startet dann nicht); als XScreenSaver-Hack
beenden SIGTERM und SIGINT das Programm durch dieses Signal.
</translation>
    </message>
</context>
<context>
    <name>DialogSettings</name>
    <message>
        <source>The logo &quot;%1&quot; under [HKEY_CURRENT_USER\%2] in %3 is not a string value; the list ends before it.</source>
        <translation>Das Logo &quot;%1&quot; unter [HKEY_CURRENT_USER\%2] in %3 ist kein Zeichenkettenwert; die Liste endet davor.</translation>
    </message>
</context>
<context>
    <name>DiskImage</name>
    <message>
        <source>the disk image %1 is a %2 whose header is damaged (%3)</source>
        <translation>das Disk-Image %1 ist ein %2, dessen Kopf beschädigt ist (%3)</translation>
    </message>
    <message>
        <source>qcow2 over the backing file %1</source>
        <translation>qcow2 über der Basisdatei %1</translation>
    </message>
    <message>
        <source>fixed-size VDI</source>
        <translation>VDI fester Größe</translation>
    </message>
    <message>
        <source>dynamic VDI</source>
        <translation>dynamisches VDI</translation>
    </message>
    <message>
        <source>the disk image %1 is a VDI of version %2.%3, which is older than VirtualBox 1.1; let VirtualBox convert it (clone the disk) and choose the clone</source>
        <translation>das Disk-Image %1 ist ein VDI der Version %2.%3, älter als VirtualBox 1.1; lassen Sie es von VirtualBox umwandeln (klonen Sie die Festplatte) und wählen Sie den Klon</translation>
    </message>
    <message>
        <source>VirtualBox snapshot (a differencing VDI)</source>
        <translation>VirtualBox-Snapshot (ein differenzierendes VDI)</translation>
    </message>
    <message>
        <source>fixed VHD</source>
        <translation>festes VHD</translation>
    </message>
    <message>
        <source>dynamic VHD</source>
        <translation>dynamisches VHD</translation>
    </message>
    <message>
        <source>differencing VHD</source>
        <translation>differenzierendes VHD</translation>
    </message>
    <message>
        <source>growable VMDK</source>
        <translation>wachsendes VMDK</translation>
    </message>
    <message>
        <source>growable VMDK split into 2 GB files</source>
        <translation>wachsendes VMDK, in Dateien zu 2 GB aufgeteilt</translation>
    </message>
    <message>
        <source>preallocated VMDK</source>
        <translation>vorab belegtes VMDK</translation>
    </message>
    <message>
        <source>preallocated VMDK split into 2 GB files</source>
        <translation>vorab belegtes VMDK, in Dateien zu 2 GB aufgeteilt</translation>
    </message>
    <message>
        <source>stream-optimized VMDK</source>
        <translation>streamoptimiertes VMDK</translation>
    </message>
    <message>
        <source>the disk image %1 is a stream-optimized VMDK, a compressed export that can only be read: import the appliance it belongs to in VMware or VirtualBox, and install into the disk that makes</source>
        <translation>das Disk-Image %1 ist ein streamoptimiertes VMDK, ein komprimierter Export, der nur gelesen werden kann: Importieren Sie die Appliance, zu der es gehört, in VMware oder VirtualBox, und installieren Sie in die Festplatte, die dabei entsteht</translation>
    </message>
    <message>
        <source>VMware snapshot (a VMDK over %1)</source>
        <translation>VMware-Snapshot (ein VMDK über %1)</translation>
    </message>
    <message>
        <source>raw image</source>
        <translation>Rohabbild</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be read: %2</source>
        <translation>das Disk-Image %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the disk image %1 is a VHD whose footer at its end is missing: it was cut short. Restore it from a copy</source>
        <translation>das Disk-Image %1 ist ein VHD, dem die Fußzeile an seinem Ende fehlt: Es wurde abgeschnitten. Stellen Sie es aus einer Kopie wieder her</translation>
    </message>
    <message>
        <source>the disk image %1 is an ESX sparse VMDK of the first version, which qemu cannot write; let VMware convert it (vmware-vdiskmanager) first</source>
        <translation>das Disk-Image %1 ist ein ESX-Sparse-VMDK der ersten Version, in das qemu nicht schreiben kann; lassen Sie es zuerst von VMware umwandeln (vmware-vdiskmanager)</translation>
    </message>
    <message>
        <source>the disk image %1 is a VHDX, a format that Windows 9x emulators do not use: choose the machine&apos;s VHD, VDI, VMDK, qcow2 or raw disk</source>
        <translation>das Disk-Image %1 ist ein VHDX, ein Format, das Emulatoren für Windows 9x nicht verwenden: Wählen Sie die VHD-, VDI-, VMDK-, qcow2- oder Roh-Festplatte der Maschine</translation>
    </message>
    <message>
        <source>bytes %1 to %2 lie outside the disk image %3 (%4 bytes)</source>
        <translation>die Bytes %1 bis %2 liegen außerhalb des Disk-Images %3 (%4 Byte)</translation>
    </message>
    <message>
        <source>the disk image %1 ends at byte %2, before byte %3 of its disk: it was cut short. Restore it from a copy</source>
        <translation>das Disk-Image %1 endet bei Byte %2, vor Byte %3 seiner Festplatte: Es wurde abgeschnitten. Stellen Sie es aus einer Kopie wieder her</translation>
    </message>
    <message>
        <source>the disk image %1 gave %2 of the %3 bytes asked for</source>
        <translation>das Disk-Image %1 lieferte %2 der %3 angeforderten Byte</translation>
    </message>
</context>
<context>
    <name>DiskVolume</name>
    <message>
        <source>the disk image %1 is too small to hold a disk (%2 bytes)</source>
        <translation>das Disk-Image %1 ist zu klein für eine Festplatte (%2 Byte)</translation>
    </message>
    <message>
        <source>the disk image %1 holds neither a FAT volume at its start nor a primary FAT partition</source>
        <translation>das Disk-Image %1 enthält weder am Anfang ein FAT-Volume noch eine primäre FAT-Partition</translation>
    </message>
    <message>
        <source>the disk image&apos;s name %1 contains &quot;@@&quot;, which mtools would read as an offset; rename the file</source>
        <translation>der Name des Disk-Images %1 enthält &quot;@@&quot;, was mtools als Offset lesen würde; benennen Sie die Datei um</translation>
    </message>
    <message>
        <source>the offset %1 is not a number in range: give a byte offset from 0 to %2 into the disk image %3</source>
        <translation>der Offset %1 ist keine Zahl im gültigen Bereich: Geben Sie einen Byte-Offset von 0 bis %2 im Disk-Image %3 an</translation>
    </message>
    <message>
        <source>the offset %1 lies beyond the end of the disk image %2 (%3 bytes)</source>
        <translation>der Offset %1 liegt hinter dem Ende des Disk-Images %2 (%3 Byte)</translation>
    </message>
    <message>
        <source>partition %1 of %2: only the primary partitions 1 to 4 can be named</source>
        <translation>Partition %1 von %2: Nur die primären Partitionen 1 bis 4 können angegeben werden</translation>
    </message>
    <message>
        <source>the disk image %1 has no primary partition %2</source>
        <translation>das Disk-Image %1 hat keine primäre Partition %2</translation>
    </message>
</context>
<context>
    <name>DiskWriteGuard</name>
    <message>
        <source>VMware holds the disk image %1 (the lock folder %2 is there): shut Windows down and power the virtual machine off in VMware, then try again. If VMware is closed, the folder was left behind by a crash: delete it</source>
        <translation>VMware hält das Disk-Image %1 (der Sperrordner %2 ist vorhanden): Fahren Sie Windows herunter und schalten Sie die virtuelle Maschine in VMware aus, dann versuchen Sie es erneut. Ist VMware geschlossen, blieb der Ordner nach einem Absturz zurück: Löschen Sie ihn</translation>
    </message>
    <message>
        <source>the disk image %1 is open for writing in a running qemu (its image lock on %2 says so): shut Windows down and power the virtual machine off, then try again</source>
        <translation>das Disk-Image %1 ist in einem laufenden qemu zum Schreiben geöffnet (seine Image-Sperre auf %2 zeigt es): Fahren Sie Windows herunter und schalten Sie die virtuelle Maschine aus, dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the disk image %1 is open for writing in %2 (process %3): shut Windows down, power the virtual machine off and close the emulator, then try again</source>
        <translation>das Disk-Image %1 ist in %2 zum Schreiben geöffnet (Prozess %3): Fahren Sie Windows herunter, schalten Sie die virtuelle Maschine aus und schließen Sie den Emulator, dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the disk image %1 is a differencing VHD, which holds only the changes made over its parent %2 and cannot be written by itself: merge it into its parent in the program that made it (in VirtualBox, delete the snapshot), then choose the parent</source>
        <translation>das Disk-Image %1 ist ein differenzierendes VHD, das nur die Änderungen gegenüber seinem Elternteil %2 enthält und für sich allein nicht beschrieben werden kann: Führen Sie es in dem Programm, das es angelegt hat, mit seinem Elternteil zusammen (in VirtualBox: Snapshot löschen), dann wählen Sie das Elternteil</translation>
    </message>
    <message>
        <source>the disk image %1 is a VirtualBox snapshot, which holds only the changes made over the disk %2 and cannot be written by itself: delete the machine&apos;s snapshots in VirtualBox (which merges them into its disk), then choose that disk</source>
        <translation>das Disk-Image %1 ist ein VirtualBox-Snapshot, der nur die Änderungen gegenüber der Festplatte %2 enthält und für sich allein nicht beschrieben werden kann: Löschen Sie die Snapshots der Maschine in VirtualBox (das führt sie mit ihrer Festplatte zusammen), dann wählen Sie diese Festplatte</translation>
    </message>
    <message>
        <source>the disk image %1 is made over %2, which is not a file that can be looked for: choose a disk image that names its parent by its file</source>
        <translation>das Disk-Image %1 baut auf %2 auf, das keine Datei ist, nach der gesucht werden kann: Wählen Sie ein Disk-Image, das sein Elternteil mit dessen Datei angibt</translation>
    </message>
    <message>
        <source>the disk image %1 is made over its parent %2, which cannot be read (%3): put the parent back beside it, then try again</source>
        <translation>das Disk-Image %1 baut auf seinem Elternteil %2 auf, das nicht gelesen werden kann (%3): Legen Sie das Elternteil wieder daneben, dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Delete the machine&apos;s snapshots in VirtualBox (which merges them into %1), then try again</source>
        <translation>Löschen Sie die Snapshots der Maschine in VirtualBox (das führt sie mit %1 zusammen), dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Merge %1 into %2 first, then try again</source>
        <translation>Führen Sie zuerst %1 mit %2 zusammen, dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Install into %1, which holds the machine&apos;s current state, instead</source>
        <translation>Installieren Sie stattdessen in %1, das den aktuellen Zustand der Maschine enthält</translation>
    </message>
    <message>
        <source>the disk image %1 has a snapshot made over it, %2 (%3): writing %1 would corrupt that snapshot and every one after it. %4</source>
        <translation>auf dem Disk-Image %1 baut ein Snapshot auf, %2 (%3): Ein Schreiben in %1 würde diesen Snapshot und alle späteren beschädigen. %4</translation>
    </message>
</context>
<context>
    <name>DriveChoice</name>
    <message>
        <source>Choose the folder or the disk image that is drive C:.</source>
        <translation>Wählen Sie den Ordner oder das Disk-Image, das Laufwerk C: ist.</translation>
    </message>
    <message>
        <source>Wine prefix</source>
        <translation>Wine-Präfix</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a disk image file.</source>
        <translation>%1 ist weder ein Ordner noch eine Disk-Image-Datei.</translation>
    </message>
    <message>
        <source>FAT%1</source>
        <translation>FAT%1</translation>
    </message>
    <message>
        <source>%1: FAT%2</source>
        <translation>%1: FAT%2</translation>
    </message>
    <message>
        <source>, active</source>
        <translation>, aktiv</translation>
    </message>
</context>
<context>
    <name>DriveFiles</name>
    <message>
        <source>%1: leads to %2, outside the drive&apos;s folder %3</source>
        <translation>%1: führt nach %2, außerhalb des Laufwerksordners %3</translation>
    </message>
    <message>
        <source>Could not look for %1.
%2</source>
        <translation>Nach %1 konnte nicht gesucht werden.
%2</translation>
    </message>
    <message>
        <source>Could not read %1.
%2</source>
        <translation>%1 konnte nicht gelesen werden.
%2</translation>
    </message>
    <message>
        <source>Could not write %1.
%2</source>
        <translation>%1 konnte nicht geschrieben werden.
%2</translation>
    </message>
    <message>
        <source>Could not read the attributes of %1.
%2</source>
        <translation>Die Attribute von %1 konnten nicht gelesen werden.
%2</translation>
    </message>
    <message>
        <source>Could not set the attributes of %1.
%2</source>
        <translation>Die Attribute von %1 konnten nicht gesetzt werden.
%2</translation>
    </message>
    <message>
        <source>Could not put back the attributes of %1.
%2</source>
        <translation>Die Attribute von %1 konnten nicht wiederhergestellt werden.
%2</translation>
    </message>
    <message>
        <source>Could not remove %1.
%2</source>
        <translation>%1 konnte nicht entfernt werden.
%2</translation>
    </message>
    <message>
        <source>Could not create the folder %1.
%2</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.
%2</translation>
    </message>
    <message>
        <source>Could not remove the folder %1.
%2</source>
        <translation>Der Ordner %1 konnte nicht entfernt werden.
%2</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, which is not read</source>
        <translation>%1 ist ein symbolischer Link, der nicht gelesen wird</translation>
    </message>
    <message>
        <source>The faulty copy could not be removed: %1</source>
        <translation>Die fehlerhafte Kopie konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>Could not back up %1 as %2.
%3</source>
        <translation>%1 konnte nicht als %2 gesichert werden.
%3</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; the file it points to is left alone</source>
        <translation>%1 ist ein symbolischer Link; die Datei, auf die er zeigt, bleibt unberührt</translation>
    </message>
    <message>
        <source>the copy does not read back as the original (%1 bytes read back, %2 in the original); check the disk for errors and try again</source>
        <translation>die Kopie liest sich nicht wie das Original zurück (%1 Byte zurückgelesen, %2 im Original); prüfen Sie den Datenträger auf Fehler und versuchen Sie es erneut</translation>
    </message>
</context>
<context>
    <name>DriveMap</name>
    <message>
        <source>&quot;%1&quot; is not a Windows path: it does not begin with a drive letter and a colon, such as C:.</source>
        <translation>&quot;%1&quot; ist kein Windows-Pfad: Er beginnt nicht mit einem Laufwerksbuchstaben und einem Doppelpunkt wie C:.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Drive %1: is kept in the disk image %2, which is no folder of this machine.</source>
        <translation>Laufwerk %1: liegt im Disk-Image %2, das kein Ordner dieses Rechners ist.</translation>
    </message>
    <message>
        <source>%1: is not a drive letter.</source>
        <translation>%1: ist kein Laufwerksbuchstabe.</translation>
    </message>
    <message>
        <source>that is neither a folder nor a disk image file</source>
        <translation>das ist weder ein Ordner noch eine Disk-Image-Datei</translation>
    </message>
    <message>
        <source>Drive %1: is mapped to %2, but %3. Change &quot;%1&quot; under [HKEY_CURRENT_USER\%4] in %5.</source>
        <translation>Laufwerk %1: ist %2 zugeordnet, aber %3. Ändern Sie &quot;%1&quot; unter [HKEY_CURRENT_USER\%4] in %5.</translation>
    </message>
    <message>
        <source>Drive %1: is not mapped to a folder. Add &quot;%1&quot;=&quot;/path/to/folder&quot; (or the path of a FAT disk image) under [HKEY_CURRENT_USER\%2] in %3, or create the Wine link %4/dosdevices/%5:.</source>
        <translation>Laufwerk %1: ist keinem Ordner zugeordnet. Fügen Sie &quot;%1&quot;=&quot;/pfad/zum/ordner&quot; (oder den Pfad eines FAT-Disk-Images) unter [HKEY_CURRENT_USER\%2] in %3 hinzu oder legen Sie den Wine-Link %4/dosdevices/%5: an.</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Could not make the folder %1 private to you.</source>
        <translation>Der Ordner %1 konnte nicht auf Sie beschränkt werden.</translation>
    </message>
    <message>
        <source>that does not exist</source>
        <translation>das existiert nicht</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is neither a folder nor a disk image file</source>
        <translation>%1 ist weder ein Ordner noch eine Disk-Image-Datei</translation>
    </message>
    <message>
        <source>Drive %1: was not written: %2.</source>
        <translation>Laufwerk %1: wurde nicht beschrieben: %2.</translation>
    </message>
    <message>
        <source>Drive %1: is mapped to the Wine prefix %2, which has no drive %1: (no link %2/dosdevices/%3:).</source>
        <translation>Laufwerk %1: ist dem Wine-Präfix %2 zugeordnet, das kein Laufwerk %1: hat (kein Link %2/dosdevices/%3:).</translation>
    </message>
    <message>
        <source>Drive %1: cannot be %2: %3.</source>
        <translation>Laufwerk %1: kann nicht %2 sein: %3.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>640 x 480 (a 4:3 screen)</source>
        <translation>640 x 480 (4:3-Bildschirm)</translation>
    </message>
    <message>
        <source>320 x 400 (stored pixels)</source>
        <translation>320 x 400 (gespeicherte Pixel)</translation>
    </message>
    <message>
        <source>Other size</source>
        <translation>Andere Größe</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>No Loop (back and forth)</source>
        <translation>Pendeln (hin und zurück)</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>As the screen saver plays it</source>
        <translation>Wie im Bildschirmschoner</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>Animation exportieren</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>One period</source>
        <translation>Ein Durchlauf</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Colours run:</source>
        <translation>&amp;Farblauf:</translation>
    </message>
    <message>
        <source>&amp;Delay per frame:</source>
        <translation>&amp;Verzögerung je Bild:</translation>
    </message>
    <message>
        <source>F&amp;rames:</source>
        <translation>&amp;Bilder:</translation>
    </message>
    <message>
        <source>PNG: frame &amp;number:</source>
        <translation>PNG: Bild&amp;nummer:</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Nothing cycles: the picture has one frame.</source>
        <translation>Keine Farben laufen: Das Bild hat nur ein Einzelbild.</translation>
    </message>
    <message numerus="yes">
        <source>One period: %n frames.</source>
        <translation>
            <numerusform>Ein Durchlauf: %n Bild.</numerusform>
            <numerusform>Ein Durchlauf: %n Bilder.</numerusform>
        </translation>
    </message>
    <message>
        <source>Name a file ending in .gif for the animation, or in .png for one frame.</source>
        <translation>Geben Sie eine Datei mit der Endung .gif für die Animation oder .png für ein Einzelbild an.</translation>
    </message>
    <message>
        <source>Writing %1...</source>
        <translation>%1 wird geschrieben...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The animation was not exported.
%1</source>
        <translation>Die Animation wurde nicht exportiert.
%1</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>One frame of the animation was written to %1.</source>
        <translation>Ein Bild der Animation wurde nach %1 geschrieben.</translation>
    </message>
    <message>
        <source>The animation was written to %1.</source>
        <translation>Die Animation wurde nach %1 geschrieben.</translation>
    </message>
</context>
<context>
    <name>FatImage</name>
    <message>
        <source>&quot;%1&quot; cannot be a name inside a disk image: it contains &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; kann kein Name in einem Disk-Image sein: Er enthält &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>could not run %1 (%2); install the mtools package</source>
        <translation>%1 konnte nicht ausgeführt werden (%2); installieren Sie das Paket mtools</translation>
    </message>
    <message>
        <source>%1 did not finish</source>
        <translation>%1 wurde nicht beendet</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2</source>
        <translation>%1 ist mit Exit-Status %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>kein temporärer Ordner: %1</translation>
    </message>
    <message>
        <source>mattrib did not list the file</source>
        <translation>mattrib hat die Datei nicht aufgeführt</translation>
    </message>
    <message>
        <source>the image did not keep the read-only and hidden attributes</source>
        <translation>das Disk-Image hat die Attribute „schreibgeschützt“ und „versteckt“ nicht behalten</translation>
    </message>
    <message>
        <source>mdir did not list the file&apos;s size</source>
        <translation>mdir hat die Größe der Datei nicht aufgeführt</translation>
    </message>
    <message>
        <source>the disk image %1 ends at byte %2, before the end of its FAT volume at byte %3: it was cut short, and nothing is written into it. Restore the image from a copy, or repair it</source>
        <translation>das Disk-Image %1 endet bei Byte %2, vor dem Ende seines FAT-Volumes bei Byte %3: Es wurde abgeschnitten, und es wird nichts hineingeschrieben. Stellen Sie das Disk-Image aus einer Kopie wieder her oder reparieren Sie es</translation>
    </message>
    <message>
        <source>only %1 of the file&apos;s %2 bytes could be read</source>
        <translation>nur %1 der %2 Byte der Datei konnten gelesen werden</translation>
    </message>
    <message>
        <source>%1: the disk image %2 ends at byte %3, before the end of its FAT volume at byte %4, so it was cut short. Restore the image from a copy, or repair it</source>
        <translation>%1: Das Disk-Image %2 endet bei Byte %3, vor dem Ende seines FAT-Volumes bei Byte %4; es wurde also abgeschnitten. Stellen Sie das Disk-Image aus einer Kopie wieder her oder reparieren Sie es</translation>
    </message>
    <message>
        <source>%1: the volume&apos;s FAT ends the file early, so the volume is damaged. Check it with fsck.fat or ScanDisk</source>
        <translation>%1: Die FAT des Volumes beendet die Datei zu früh; das Volume ist also beschädigt. Prüfen Sie es mit fsck.fat oder ScanDisk</translation>
    </message>
    <message>
        <source>the volume is full: %1 bytes are needed (the new file is written beside the old one before it replaces it). Make room on the volume and try again</source>
        <translation>das Volume ist voll: %1 Byte werden gebraucht (die neue Datei wird neben die alte geschrieben, bevor sie diese ersetzt). Schaffen Sie Platz auf dem Volume und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the volume&apos;s FAT is damaged: it marks %1 bytes as in use, but the files in the volume hold only %2 bytes, so nothing more can be written. Repair the volume (fsck.fat, or ScanDisk in Windows) and try again</source>
        <translation>die FAT des Volumes ist beschädigt: Sie markiert %1 Byte als belegt, aber die Dateien im Volume enthalten nur %2 Byte, daher kann nichts mehr geschrieben werden. Reparieren Sie das Volume (fsck.fat oder ScanDisk in Windows) und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>there is no FAT boot sector there</source>
        <translation>dort ist kein FAT-Bootsektor</translation>
    </message>
    <message>
        <source>its boot sector gives %1 bytes per sector, where FAT has 512, 1024, 2048 or 4096</source>
        <translation>sein Bootsektor gibt %1 Byte pro Sektor an, wo FAT 512, 1024, 2048 oder 4096 hat</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors per cluster, where FAT has a power of two from 1 to 128</source>
        <translation>sein Bootsektor gibt %1 Sektoren pro Cluster an, wo FAT eine Zweierpotenz von 1 bis 128 hat</translation>
    </message>
    <message>
        <source>its boot sector gives %1 reserved sectors, though the boot sector itself is one</source>
        <translation>sein Bootsektor gibt %1 reservierte Sektoren an, obwohl der Bootsektor selbst einer ist</translation>
    </message>
    <message>
        <source>its boot sector gives %1 copies of the FAT</source>
        <translation>sein Bootsektor gibt %1 Kopien der FAT an</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors per FAT</source>
        <translation>sein Bootsektor gibt %1 Sektoren pro FAT an</translation>
    </message>
    <message>
        <source>its boot sector gives %1 entries for the root folder</source>
        <translation>sein Bootsektor gibt %1 Einträge für den Stammordner an</translation>
    </message>
    <message>
        <source>its boot sector gives %1 sectors for the whole volume</source>
        <translation>sein Bootsektor gibt %1 Sektoren für das ganze Volume an</translation>
    </message>
    <message>
        <source>the disk image %1 has no usable FAT volume at byte %2: %3. Name the right partition or offset in the drive&apos;s setting, or repair the volume (fsck.fat, or ScanDisk in Windows)</source>
        <translation>das Disk-Image %1 hat bei Byte %2 kein brauchbares FAT-Volume: %3. Geben Sie in der Einstellung des Laufwerks die richtige Partition oder den richtigen Offset an oder reparieren Sie das Volume (fsck.fat oder ScanDisk in Windows)</translation>
    </message>
    <message>
        <source>the disk image %1 is read-only (%2): give yourself write permission to it, for example with chmod u+w, and try again</source>
        <translation>das Disk-Image %1 ist schreibgeschützt (%2): Geben Sie sich Schreibrecht darauf, zum Beispiel mit chmod u+w, und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the disk image %1 may not be changed (%2): it is marked immutable or append-only (lsattr shows an i or an a; chattr -i or -a removes it)</source>
        <translation>das Disk-Image %1 darf nicht geändert werden (%2): Es ist als unveränderlich oder nur erweiterbar markiert (lsattr zeigt ein i oder ein a; chattr -i oder -a entfernt es)</translation>
    </message>
    <message>
        <source>the disk image %1 lies on a read-only file system (%2): copy it elsewhere or mount its file system for writing</source>
        <translation>das Disk-Image %1 liegt auf einem schreibgeschützten Dateisystem (%2): Kopieren Sie es an einen anderen Ort oder hängen Sie sein Dateisystem beschreibbar ein</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be opened for writing: %2</source>
        <translation>das Disk-Image %1 kann nicht zum Schreiben geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the disk image %1 was opened for reading only</source>
        <translation>das Disk-Image %1 wurde nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>its boot sector says the FATs and the root folder take %1 sectors, but the whole volume has only %2</source>
        <translation>laut seinem Bootsektor belegen die FATs und der Stammordner %1 Sektoren, aber das ganze Volume hat nur %2</translation>
    </message>
    <message>
        <source>mtools reported errors while reading the file (%1): the volume is damaged; check it with fsck.fat or ScanDisk</source>
        <translation>mtools meldete beim Lesen der Datei Fehler (%1): Das Volume ist beschädigt; prüfen Sie es mit fsck.fat oder ScanDisk</translation>
    </message>
    <message>
        <source>the file written into the image does not read back as written (%1 bytes read back, %2 written): the volume is damaged; check it with fsck.fat or ScanDisk</source>
        <translation>die in das Disk-Image geschriebene Datei liest sich nicht so zurück, wie sie geschrieben wurde (%1 Byte zurückgelesen, %2 geschrieben): Das Volume ist beschädigt; prüfen Sie es mit fsck.fat oder ScanDisk</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import Picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Fit: keep proportions, margins</source>
        <translation>Einpassen: mit Rändern</translation>
    </message>
    <message>
        <source>Fill: keep proportions, crop</source>
        <translation>Füllen: beschnitten</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Strecken</translation>
    </message>
    <message>
        <source>No &amp;Loop</source>
        <translation>Pende&amp;ln</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Placement:</source>
        <translation>&amp;Platzierung:</translation>
    </message>
    <message>
        <source>Bac&amp;kground:</source>
        <translation>&amp;Hintergrund:</translation>
    </message>
    <message>
        <source>&amp;Dithering:</source>
        <translation>&amp;Dithering:</translation>
    </message>
    <message>
        <source>Colors to &amp;Animate:</source>
        <translation>Ani&amp;mierte Farben:</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <source>Logo Install Options</source>
        <translation>Logo-Installationsoptionen</translation>
    </message>
    <message>
        <source>Install As:</source>
        <translation>Installieren als:</translation>
    </message>
    <message>
        <source>Startup Logo</source>
        <translation>Startlogo</translation>
    </message>
    <message>
        <source>Please Wait Logo</source>
        <translation>Bitte-warten-Logo</translation>
    </message>
    <message>
        <source>OK to Shutdown Logo</source>
        <translation>Ausschalten-Logo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drive &amp;C:</source>
        <translation>Laufwerk &amp;C:</translation>
    </message>
    <message>
        <source>The folder, Wine prefix or virtual machine disk image that is drive C: of Windows 9x</source>
        <translation>Der Ordner, das Wine-Präfix oder das Disk-Image einer virtuellen Maschine, das Laufwerk C: von Windows 9x ist</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>&amp;Disk Image...</source>
        <translation>&amp;Disk-Image...</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>&amp;Partition:</source>
        <translation>&amp;Partition:</translation>
    </message>
    <message>
        <source>New logo:</source>
        <translation>Neues Logo:</translation>
    </message>
    <message>
        <source>Installed now:</source>
        <translation>Jetzt installiert:</translation>
    </message>
    <message>
        <source>&amp;Rotate at each boot</source>
        <translation>Bei jedem Start &amp;rotieren</translation>
    </message>
    <message>
        <source>Installs the first logo now; at each start of Windows, AUTOEXEC.BAT puts the next one in place for the start after.</source>
        <translation>Installiert jetzt das erste Logo; bei jedem Start von Windows legt AUTOEXEC.BAT das nächste für den folgenden Start bereit.</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;End rotation</source>
        <translation>Rotation b&amp;eenden</translation>
    </message>
    <message>
        <source>Takes the rotation of this kind of logo out of drive C:; the logo installed last stays.</source>
        <translation>Nimmt die Rotation dieser Art von Logo von Laufwerk C: herunter; das zuletzt installierte Logo bleibt.</translation>
    </message>
    <message>
        <source>This logo</source>
        <translation>Dieses Logo</translation>
    </message>
    <message>
        <source>This logo: %1</source>
        <translation>Dieses Logo: %1</translation>
    </message>
    <message>
        <source>Open Installed Logo</source>
        <translation>Installiertes Logo öffnen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>A %1. Shut Windows down and power the virtual machine off before you install into its disk.</source>
        <translation>Ein %1. Fahren Sie Windows herunter und schalten Sie die virtuelle Maschine aus, bevor Sie in ihre Festplatte installieren.</translation>
    </message>
    <message>
        <source>A Wine prefix: its drive C:.</source>
        <translation>Ein Wine-Präfix: sein Laufwerk C:.</translation>
    </message>
    <message>
        <source>A folder that is drive C:.</source>
        <translation>Ein Ordner, der Laufwerk C: ist.</translation>
    </message>
    <message>
        <source>No drive chosen</source>
        <translation>Kein Laufwerk gewählt</translation>
    </message>
    <message>
        <source>None installed</source>
        <translation>Keines installiert</translation>
    </message>
    <message>
        <source>Not a logo</source>
        <translation>Kein Logo</translation>
    </message>
    <message>
        <source>Cannot be read</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Choose the Disk Image of the Virtual Machine</source>
        <translation>Disk-Image der virtuellen Maschine wählen</translation>
    </message>
    <message>
        <source>Choose the folder that is drive C: of your Windows 9x installation</source>
        <translation>Wählen Sie den Ordner, der Laufwerk C: Ihrer Windows-9x-Installation ist</translation>
    </message>
    <message>
        <source>Add Logos to the Rotation</source>
        <translation>Logos zur Rotation hinzufügen</translation>
    </message>
    <message>
        <source>A rotation takes two or more logos: add them with Add..., or untick &quot;Rotate at each boot&quot;.</source>
        <translation>Eine Rotation umfasst zwei oder mehr Logos: Fügen Sie sie mit „Hinzufügen...“ hinzu, oder entfernen Sie das Häkchen bei „Bei jedem Start rotieren“.</translation>
    </message>
</context>
<context>
    <name>InstalledLogo</name>
    <message>
        <source>No %1 is installed: there is no %2 (%3).</source>
        <translation>Es ist kein %1 installiert: Es gibt kein %2 (%3).</translation>
    </message>
</context>
<context>
    <name>LogoInstall</name>
    <message>
        <source>Startup Logo</source>
        <translation>Startlogo</translation>
    </message>
    <message>
        <source>Wait Logo</source>
        <translation>Warte-Logo</translation>
    </message>
    <message>
        <source>Shutdown Logo</source>
        <translation>Ausschalt-Logo</translation>
    </message>
    <message>
        <source>The %1 was not installed: %2.</source>
        <translation>Das %1 wurde nicht installiert: %2.</translation>
    </message>
    <message>
        <source>The %1 was not installed: what was to be installed is not a logo (%2), so nothing was written. Load a logo or a picture and install it again.</source>
        <translation>Das %1 wurde nicht installiert: Was installiert werden sollte, ist kein Logo (%2), daher wurde nichts geschrieben. Laden Sie ein Logo oder ein Bild und installieren Sie es erneut.</translation>
    </message>
    <message>
        <source>Logo Installation</source>
        <translation>Logo-Installation</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2. A link is not backed up: the logo replaces the link, and the file it points to stays as it is.
%3</source>
        <translation>%1 ist ein symbolischer Link auf %2. Ein Link wird nicht gesichert: Das Logo ersetzt den Link, und die Datei, auf die er zeigt, bleibt unverändert.
%3</translation>
    </message>
    <message>
        <source>Original %1 backed up as %2
%3</source>
        <translation>Original %1 gesichert als %2
%3</translation>
    </message>
    <message>
        <source>Quv Logo</source>
        <translation>Quv Logo</translation>
    </message>
    <message>
        <source>%1 installed as %2
%3</source>
        <translation>%1 installiert als %2
%3</translation>
    </message>
</context>
<context>
    <name>LogoRotation</name>
    <message>
        <source>%1 is not a plain file (%2), so the rotation leaves it alone. Put a file there, or set up the rotation by hand.</source>
        <translation>%1 ist keine gewöhnliche Datei (%2), daher lässt die Rotation sie unberührt. Legen Sie dort eine Datei an, oder richten Sie die Rotation von Hand ein.</translation>
    </message>
    <message>
        <source>Startup Logo</source>
        <translation>Startlogo</translation>
    </message>
    <message>
        <source>Wait Logo</source>
        <translation>Warte-Logo</translation>
    </message>
    <message>
        <source>Shutdown Logo</source>
        <translation>Ausschalt-Logo</translation>
    </message>
    <message>
        <source>A rotation takes 2 to %1 logos; %2 were given.</source>
        <translation>Eine Rotation umfasst 2 bis %1 Logos; angegeben wurden %2.</translation>
    </message>
    <message>
        <source>Logo %1 of the rotation is not a logo (%2), so nothing was written.</source>
        <translation>Logo %1 der Rotation ist kein Logo (%2), daher wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The paths of the rotation make lines longer than COMMAND.COM reads (%1 characters); choose a Windows directory with a shorter name.</source>
        <translation>Die Pfade der Rotation ergeben Zeilen, die länger sind, als COMMAND.COM liest (%1 Zeichen); wählen Sie ein Windows-Verzeichnis mit kürzerem Namen.</translation>
    </message>
    <message>
        <source>The %1 was not installed: %2.</source>
        <translation>Das %1 wurde nicht installiert: %2.</translation>
    </message>
    <message>
        <source>The rotation was not set up; the %1 stays installed.
%2</source>
        <translation>Die Rotation wurde nicht eingerichtet; das %1 bleibt installiert.
%2</translation>
    </message>
    <message>
        <source>Quv Logo</source>
        <translation>Quv Logo</translation>
    </message>
    <message>
        <source>Rotation of %1 logos set up: at each start of Windows, C:\AUTOEXEC.BAT puts the next one in place as %2 for the start after.
%3</source>
        <translation>Rotation von %1 Logos eingerichtet: Bei jedem Start von Windows legt C:\AUTOEXEC.BAT das nächste als %2 für den folgenden Start bereit.
%3</translation>
    </message>
    <message>
        <source>The rotation of the %1 was not ended.
%2</source>
        <translation>Die Rotation für das %1 wurde nicht beendet.
%2</translation>
    </message>
    <message>
        <source>There is no rotation of the %1 to end.</source>
        <translation>Es gibt keine Rotation für das %1, die beendet werden könnte.</translation>
    </message>
    <message>
        <source>Rotation of the %1 ended; %2 stays as it is.</source>
        <translation>Rotation für das %1 beendet; %2 bleibt, wie es ist.</translation>
    </message>
</context>
<context>
    <name>LogoSaver</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 holds no logo</source>
        <translation>%1 enthält kein Logo</translation>
    </message>
    <message>
        <source>%1 is not a logo</source>
        <translation>%1 ist kein Logo</translation>
    </message>
    <message>
        <source>None of the files given with --logo is a logo</source>
        <translation>Keine der mit --logo angegebenen Dateien ist ein Logo</translation>
    </message>
    <message>
        <source>The listed logo %1 cannot be shown</source>
        <translation>Das Logo %1 der Liste kann nicht gezeigt werden</translation>
    </message>
    <message>
        <source>None of the %1 listed logos can be shown</source>
        <translation>Keines der %1 Logos der Liste kann gezeigt werden</translation>
    </message>
    <message>
        <source>No logos are listed, and drive C: is not mapped</source>
        <translation>Die Liste enthält keine Logos, und Laufwerk C: ist keinem Ordner zugeordnet</translation>
    </message>
    <message>
        <source>No logos are listed, and there is no C:\LOGO.SYS</source>
        <translation>Die Liste enthält keine Logos, und es gibt kein C:\LOGO.SYS</translation>
    </message>
    <message>
        <source>No logos are listed, and C:\LOGO.SYS is not a logo</source>
        <translation>Die Liste enthält keine Logos, und C:\LOGO.SYS ist kein Logo</translation>
    </message>
    <message>
        <source>choose logos with &quot;QuvLogoSaver /c&quot;</source>
        <translation>wählen Sie Logos mit &quot;QuvLogoSaver /c&quot;</translation>
    </message>
    <message>
        <source>looking for a logo failed: %1</source>
        <translation>die Suche nach einem Logo ist gescheitert: %1</translation>
    </message>
    <message>
        <source>a step of the animation failed: %1</source>
        <translation>ein Schritt der Animation ist gescheitert: %1</translation>
    </message>
    <message>
        <source>showing the picture failed: %1</source>
        <translation>das Bild konnte nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>The only logo in the list is not stored as a file name in the settings</source>
        <translation>Das einzige Logo der Liste ist in den Einstellungen nicht als Dateiname gespeichert</translation>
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
        <translation>Startlogo, &apos;Laden&apos; wählt ein Bild</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Information on this page is saved with the logo, however if the logo is edited with a graphics editor, the information may be lost.</source>
        <translation>Die Angaben auf dieser Seite werden mit dem Logo gespeichert; wird das Logo jedoch mit einem Grafikprogramm bearbeitet, können sie verloren gehen.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Animated Logo Utility</source>
        <translation>Animierte Logos</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Sichern &amp;als</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>The file is not there; it is installed with the program (make install).</source>
        <translation>Die Datei fehlt; sie wird mit dem Programm installiert (make install).</translation>
    </message>
    <message>
        <source>No program to open it was found; install xdg-utils, or copy the address into your browser or mail program.</source>
        <translation>Kein Programm zum Öffnen gefunden; installieren Sie xdg-utils oder kopieren Sie die Adresse in Ihren Browser oder Ihr E-Mail-Programm.</translation>
    </message>
    <message>
        <source>Could not open %1
%2</source>
        <translation>%1 konnte nicht geöffnet werden
%2</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Source file has been modified, reload ?</source>
        <translation>Die Quelldatei wurde geändert. Neu laden?</translation>
    </message>
    <message>
        <source>Invalid File Format</source>
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>Saving As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Enter Date to Store</source>
        <translation>Zu speicherndes Datum eingeben</translation>
    </message>
    <message>
        <source>Choose the folder that is drive C: of your Windows 9x installation</source>
        <translation>Wählen Sie den Ordner, der Laufwerk C: Ihrer Windows-9x-Installation ist</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installieren...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Install...</source>
        <translation>&amp;Installieren...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Quv Logo Utility - %1[*]</source>
        <translation>Quv Logo Utility - %1[*]</translation>
    </message>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importiert)</translation>
    </message>
    <message>
        <source>No Recent Files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>&amp;Export Animation...</source>
        <translation>Animation e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Load a logo first; then export its animation.</source>
        <translation>Laden Sie zuerst ein Logo; dann können Sie seine Animation exportieren.</translation>
    </message>
    <message>
        <source>Open Installe&amp;d Logo...</source>
        <translation>Installiertes Logo ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Quv Animated Logo Utility</source>
        <translation>Quv Animated Logo Utility</translation>
    </message>
    <message>
        <source>%1 cannot go into the rotation: %2
Nothing was installed.</source>
        <translation>%1 kann nicht in die Rotation aufgenommen werden: %2
Es wurde nichts installiert.</translation>
    </message>
    <message>
        <source>Open Installed Logo</source>
        <translation>Installiertes Logo öffnen</translation>
    </message>
    <message>
        <source>Invalid Mask File Format</source>
        <translation>Ungültiges Maskenformat</translation>
    </message>
    <message>
        <source>L&amp;ogo</source>
        <translation>L&amp;ogo</translation>
    </message>
    <message>
        <source>&amp;Test Animation</source>
        <translation>Animation &amp;testen</translation>
    </message>
    <message>
        <source>Adjust &amp;Palette</source>
        <translation>&amp;Palette anpassen</translation>
    </message>
    <message>
        <source>Apply Logo &amp;Mask</source>
        <translation>&amp;Maske anwenden</translation>
    </message>
    <message>
        <source>&amp;Band...</source>
        <translation>&amp;Farbband...</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>S&amp;top Animation</source>
        <translation>Animation an&amp;halten</translation>
    </message>
</context>
<context>
    <name>MessageNumbers</name>
    <message>
        <source>en</source>
        <comment>The language of this translation as a locale name (de, fr): numbers in messages are grouped as it groups them.</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>PaletteEditor</name>
    <message>
        <source>Adjust Palette</source>
        <translation>Palette anpassen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Tauschen</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
        <translation>Geben Sie Ihr Anmeldekennwort ein, um den Bildschirmschoner zu schließen.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>The password is not correct.</source>
        <translation>Das Kennwort ist nicht richtig.</translation>
    </message>
</context>
<context>
    <name>PasswordEdit</name>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>the picture declares %1 x %2 pixels, more than the %3 QuvLogo imports; reduce it in an image editor first</source>
        <translation>das Bild gibt %1 x %2 Pixel an, mehr als die %3, die QuvLogo importiert; verkleinern Sie es zuerst in einem Bildbearbeitungsprogramm</translation>
    </message>
    <message>
        <source>the picture could not be read (%1)</source>
        <translation>das Bild konnte nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>compressed SVG is not imported; save it as plain SVG</source>
        <translation>komprimiertes SVG wird nicht importiert; speichern Sie es als einfaches SVG</translation>
    </message>
    <message>
        <source>the SVG is larger than 64 MB</source>
        <translation>das SVG ist größer als 64 MB</translation>
    </message>
    <message>
        <source>the colours could not be reduced</source>
        <translation>die Farben konnten nicht reduziert werden</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>not a picture QuvLogo can read</source>
        <translation>kein Bild, das QuvLogo lesen kann</translation>
    </message>
    <message>
        <source>the placed picture is not 320 x 400 pixels</source>
        <translation>das platzierte Bild hat nicht 320 x 400 Pixel</translation>
    </message>
    <message>
        <source>the picture is cut short</source>
        <translation>das Bild ist unvollständig</translation>
    </message>
    <message>
        <source>the GIF holds no picture</source>
        <translation>das GIF enthält kein Bild</translation>
    </message>
    <message>
        <source>an SVG is drawn only where fonts are loaded</source>
        <translation>ein SVG wird nur gezeichnet, wo Schriften geladen sind</translation>
    </message>
    <message>
        <source>the picture is %1 pixels wide, more than the %2 QuvLogo imports; reduce it in an image editor first</source>
        <translation>das Bild ist %1 Pixel breit, mehr als die %2, die QuvLogo importiert; verkleinern Sie es zuerst in einem Bildbearbeitungsprogramm</translation>
    </message>
</context>
<context>
    <name>ProgramRun</name>
    <message>
        <source>could not run %1 (%2); install the %3 package</source>
        <translation>%1 konnte nicht ausgeführt werden (%2); installieren Sie das Paket %3</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 seconds</source>
        <translation>%1 wurde nicht innerhalb von %2 Sekunden beendet</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2</source>
        <translation>%1 ist mit Exit-Status %2 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>%1 has unsaved changes.</source>
        <translation>%1 enthält ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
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
        <translation>Ungültiges Dateiformat</translation>
    </message>
    <message>
        <source>%1 is not a 256-colour bitmap (%2). QuvLogo can turn it into a logo: the picture takes the colours below the animated ones, and a band flows in those.</source>
        <translation>%1 ist keine 256-Farben-Bitmap (%2). QuvLogo kann daraus ein Logo machen: Das Bild erhält die Farben unterhalb der animierten, und in diesen fließt ein Farbband.</translation>
    </message>
</context>
<context>
    <name>SaverOptions</name>
    <message>
        <source>Options for Quv Logo Saver</source>
        <translation>Optionen für Quv Logo Saver</translation>
    </message>
    <message>
        <source>Logo &amp;Size</source>
        <translation>Logo&amp;größe</translation>
    </message>
    <message>
        <source>&amp;Movement Delay</source>
        <translation>&amp;Bewegungsverzögerung</translation>
    </message>
    <message>
        <source>A&amp;nimation Delay</source>
        <translation>A&amp;nimationsverzögerung</translation>
    </message>
    <message>
        <source>&amp;Logos</source>
        <translation>&amp;Logos</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Dazu</translation>
    </message>
    <message>
        <source>&amp;Del</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Hoch</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>&amp;Runter</translation>
    </message>
    <message>
        <source>Seconds &amp;Between Logo Change</source>
        <translation>Sekunden &amp;pro Logo</translation>
    </message>
    <message>
        <source>Random Order</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Select Logo File to Add</source>
        <translation>Hinzuzufügende Logodatei wählen</translation>
    </message>
    <message>
        <source>Logo Files|*.sys;*.bmp|All Files|*.*</source>
        <translation>Logodateien|*.sys;*.bmp|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Reading the settings from %1...</source>
        <translation>Die Einstellungen werden aus %1 gelesen...</translation>
    </message>
    <message>
        <source>Quv Logo Saver</source>
        <translation>Quv Logo Saver</translation>
    </message>
    <message>
        <source>%1 cannot be added: %2</source>
        <translation>%1 kann nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be added: it is not a boot logo. It has %L2 bytes, and a boot logo has from %L3 to %L4.</source>
        <translation>%1 kann nicht hinzugefügt werden: Die Datei ist kein Startlogo. Sie hat %L2 Byte, und ein Startlogo hat %L3 bis %L4.</translation>
    </message>
    <message>
        <source>The options could not be saved.

%1</source>
        <translation>Die Optionen konnten nicht gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>%1 cannot be added: it is not a boot logo. A boot logo is a bitmap of 4 or 8 bits per pixel, and this file does not begin like one. If it is a picture, QuvLogo makes a logo of it.</source>
        <translation>%1 kann nicht hinzugefügt werden: Die Datei ist kein Startlogo. Ein Startlogo ist eine Bitmap mit 4 oder 8 Bit pro Pixel, und diese Datei beginnt nicht wie eine. Ist sie ein Bild, macht QuvLogo ein Logo daraus.</translation>
    </message>
</context>
<context>
    <name>SaverWindow</name>
    <message>
        <source>a preview needs the id of the preview area&apos;s window, as in &quot;/p 0x2a00007&quot;</source>
        <translation>eine Vorschau braucht die ID des Fensters der Vorschaufläche, wie in &quot;/p 0x2a00007&quot;</translation>
    </message>
    <message>
        <source>a preview draws into another program&apos;s window, which needs X11 (or XWayland)</source>
        <translation>eine Vorschau zeichnet in das Fenster eines anderen Programms, was X11 (oder XWayland) braucht</translation>
    </message>
    <message>
        <source>window %1 does not exist</source>
        <translation>Fenster %1 existiert nicht</translation>
    </message>
    <message>
        <source>window %1 is a top-level window; a preview needs the preview area&apos;s window</source>
        <translation>Fenster %1 ist ein Hauptfenster; eine Vorschau braucht das Fenster der Vorschaufläche</translation>
    </message>
    <message>
        <source>Quv Logo Saver</source>
        <translation>Quv Logo Saver</translation>
    </message>
    <message>
        <source>-root draws onto the root window of X11, and there is no X11 display</source>
        <translation>-root zeichnet in das Root-Fenster von X11, aber es gibt kein X11-Display</translation>
    </message>
    <message>
        <source>drawing into window %1 needs X11 (or XWayland)</source>
        <translation>das Zeichnen in Fenster %1 braucht X11 (oder XWayland)</translation>
    </message>
    <message>
        <source>cannot draw into window %1</source>
        <translation>in Fenster %1 kann nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>window %1 went away before it was shown</source>
        <translation>Fenster %1 ist verschwunden, bevor es angezeigt wurde</translation>
    </message>
    <message>
        <source>the root window&apos;s visual takes no 24-bit colour picture</source>
        <translation>das Visual des Root-Fensters nimmt kein 24-Bit-Farbbild an</translation>
    </message>
</context>
<context>
    <name>SettingsKey</name>
    <message>
        <source>There is no value &quot;%1&quot; under [%2] in %3.</source>
        <translation>Unter [%2] in %3 gibt es keinen Wert &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>a key line without its closing ], and the values under it</source>
        <translation>eine Schlüsselzeile ohne schließende ] und die Werte darunter</translation>
    </message>
    <message>
        <source>a value before the first key</source>
        <translation>einen Wert vor dem ersten Schlüssel</translation>
    </message>
    <message>
        <source>a value that is neither a string in quotes, a dword nor hex bytes</source>
        <translation>einen Wert, der weder eine Zeichenkette in Anführungszeichen noch ein DWORD noch Hex-Bytes ist</translation>
    </message>
    <message>
        <source>a line that is neither a key, a value nor a comment</source>
        <translation>eine Zeile, die weder Schlüssel noch Wert noch Kommentar ist</translation>
    </message>
    <message>
        <source>%1: skipped %2; the file keeps it as it is.</source>
        <translation>%1: %2 übersprungen; in der Datei bleibt dies unverändert.</translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation>%1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Could not change %1: another program keeps it locked.</source>
        <translation>%1 konnte nicht geändert werden: Ein anderes Programm hält sie gesperrt.</translation>
    </message>
    <message>
        <source>Could not change %1: no permission to create its lock file.</source>
        <translation>%1 konnte nicht geändert werden: keine Berechtigung, ihre Sperrdatei anzulegen.</translation>
    </message>
    <message>
        <source>Could not change %1: its lock file could not be made.</source>
        <translation>%1 konnte nicht geändert werden: Ihre Sperrdatei ließ sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid key name.</source>
        <translation>&quot;%1&quot; ist kein gültiger Schlüsselname.</translation>
    </message>
    <message>
        <source>There is no key [%1] in %2.</source>
        <translation>In %2 gibt es keinen Schlüssel [%1].</translation>
    </message>
    <message>
        <source>Could not change %1: these settings were read once to be used, not changed.</source>
        <translation>%1 konnte nicht geändert werden: Diese Einstellungen wurden einmal gelesen, um sie zu verwenden, nicht um sie zu ändern.</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Animated Logo Utility</source>
        <translation>Animierte Logos</translation>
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
        <translation>Startoptionen</translation>
    </message>
    <message>
        <source>Colors to Animate</source>
        <translation>Animierte Farben</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>No Loop</source>
        <translation>Pendeln</translation>
    </message>
    <message>
        <source>Test Animation</source>
        <translation>Animation testen</translation>
    </message>
    <message>
        <source>Adjust Palette</source>
        <translation>Palette anpassen</translation>
    </message>
    <message>
        <source>Apply Logo Mask</source>
        <translation>Maske anwenden</translation>
    </message>
    <message>
        <source>Stop Animation</source>
        <translation>Animation anhalten</translation>
    </message>
    <message>
        <source>Band...</source>
        <translation>Farbband...</translation>
    </message>
</context>
<context>
    <name>VerifyPassword</name>
    <message>
        <source>the PAM service file %1 is missing from /etc/pam.d; reinstall Quv Logo Saver or copy it there from the installation&apos;s etc/pam.d</source>
        <translation>die PAM-Dienstdatei %1 fehlt in /etc/pam.d; installieren Sie Quv Logo Saver erneut oder kopieren Sie sie aus etc/pam.d der Installation dorthin</translation>
    </message>
    <message>
        <source>a password is required (&quot;ScreenSaveUsePassword&quot; is set), but it cannot be asked for: %1. The saver does not start.</source>
        <translation>ein Kennwort ist erforderlich (&quot;ScreenSaveUsePassword&quot; ist gesetzt), aber es kann nicht abgefragt werden: %1. Der Schoner startet nicht.</translation>
    </message>
    <message>
        <source>the password cannot be asked for (%1); the saver goes on</source>
        <translation>das Kennwort kann nicht abgefragt werden (%1); der Schoner läuft weiter</translation>
    </message>
</context>
<context>
    <name>VolumeMount</name>
    <message>
        <source>%1 is not installed (Debian package %2)</source>
        <translation>%1 ist nicht installiert (Debian-Paket %2)</translation>
    </message>
    <message>
        <source>/dev/fuse cannot be opened (%1): FUSE is not available here</source>
        <translation>/dev/fuse kann nicht geöffnet werden (%1): FUSE ist hier nicht verfügbar</translation>
    </message>
    <message>
        <source>the disk image %1 is a %2, which is reached only through a FUSE mount, but %3</source>
        <translation>das Disk-Image %1 ist ein %2, das nur über eine FUSE-Einbindung erreichbar ist, aber %3</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>kein temporärer Ordner: %1</translation>
    </message>
    <message>
        <source>the disk image %1 cannot be opened: %2</source>
        <translation>das Disk-Image %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the disk image %1 could not be mounted through nbdfuse: %2</source>
        <translation>das Disk-Image %1 konnte nicht über nbdfuse eingebunden werden: %2</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>es hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the FAT volume at byte %1 of the disk image %2 has faults already, so nothing is written into it (fsck.fat: %3). Repair it with ScanDisk in Windows, then try again</source>
        <translation>das FAT-Volume bei Byte %1 des Disk-Images %2 hat bereits Fehler, daher wird nichts hineingeschrieben (fsck.fat: %3). Reparieren Sie es mit ScanDisk in Windows, dann versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the volume of the disk image %1 could not be checked: %2</source>
        <translation>das Volume des Disk-Images %1 konnte nicht geprüft werden: %2</translation>
    </message>
    <message>
        <source>the mount of the disk image %1 did not end: %2</source>
        <translation>die Einbindung des Disk-Images %1 wurde nicht beendet: %2</translation>
    </message>
    <message>
        <source>nbdfuse is still running</source>
        <translation>nbdfuse läuft noch</translation>
    </message>
    <message>
        <source>after the write, fsck.fat finds faults in the FAT volume of the disk image %1 (%2), so nothing was written into the image: it is as it was</source>
        <translation>nach dem Schreiben findet fsck.fat Fehler im FAT-Volume des Disk-Images %1 (%2), daher wurde nichts in das Disk-Image geschrieben: Es ist, wie es war</translation>
    </message>
    <message>
        <source>the changes could not be written into the disk image %1: %2</source>
        <translation>die Änderungen konnten nicht in das Disk-Image %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>after the write, qemu-img check finds faults in the disk image %1: %2</source>
        <translation>nach dem Schreiben findet qemu-img check Fehler im Disk-Image %1: %2</translation>
    </message>
    <message>
        <source>after the write, the disk image %1 is no longer the %2 it was%3</source>
        <translation>nach dem Schreiben ist das Disk-Image %1 nicht mehr das %2, das es war%3</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>another Quv Logo Saver (its options or the saver) is running; this one ends</source>
        <translation>ein anderer Quv Logo Saver (seine Optionen oder der Schoner) läuft; dieser endet</translation>
    </message>
    <message>
        <source>choose logos in xscreensaver-settings or with &quot;QuvLogoSaver /c&quot;</source>
        <translation>wählen Sie Logos in xscreensaver-settings oder mit &quot;QuvLogoSaver /c&quot;</translation>
    </message>
</context>
<context>
    <name>quv::ContextHelp</name>
    <message>
        <source>&amp;Whats This ?</source>
        <translation>&amp;Direkthilfe</translation>
    </message>
    <message>
        <source>What&apos;s This ?</source>
        <translation>Direkthilfe</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>quv::HelpBook</name>
    <message>
        <source>Quv Logo Utility Help</source>
        <translation>Hilfe zu Quv Logo Utility</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
</context>
<context>
    <name>quv::LogoDocument</name>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>Lay Band</source>
        <translation>Farbband legen</translation>
    </message>
    <message>
        <source>Apply Palette</source>
        <translation>Palette anwenden</translation>
    </message>
    <message>
        <source>Apply Mask</source>
        <translation>Maske anwenden</translation>
    </message>
    <message>
        <source>Change Colors to Animate</source>
        <translation>Animierte Farben ändern</translation>
    </message>
    <message>
        <source>Change Reverse</source>
        <translation>„Zurück“ umschalten</translation>
    </message>
    <message>
        <source>Change No Loop</source>
        <translation>„Pendeln“ umschalten</translation>
    </message>
    <message>
        <source>Edit Author</source>
        <translation>Autor bearbeiten</translation>
    </message>
    <message>
        <source>Edit Description</source>
        <translation>Beschreibung bearbeiten</translation>
    </message>
    <message>
        <source>Change Date</source>
        <translation>Datum ändern</translation>
    </message>
    <message>
        <source>%1 was not written: there is no valid logo to save (%2).</source>
        <translation>%1 wurde nicht geschrieben: Es gibt kein gültiges Logo zum Speichern (%2).</translation>
    </message>
</context>
</TS>
