"""Two releases of the commit at HEAD, made by the packaging command as a
maker who holds keys would: each from its own clone in a folder of another
name, the second a minute after the first, with another time zone and umask,
both signed with one throwaway code-signing certificate and one throwaway
GnuPG key that this test makes. They must be the same bytes, file for file;
every signature must verify; the signed installer must still install
silently, and the uninstaller it installs must carry a good signature too;
and the password must show nowhere.

Only the detached signature of the checksums, SHA256SUMS.asc, says when it
was made, so it differs between the two; each is verified instead.

LUMIVANE_RELEASE_TESTS_DIR overrides where the clones go (a temporary folder)."""

import os
import pathlib
import secrets
import shutil
import struct
import subprocess
import tempfile
import time
import zipfile

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DRIVE = ROOT / "tools" / "drive"
SESSION = ROOT / "build" / "signed-install-session"
SIGNER = "Lumivane test signer"
# The second build starts this long after the first, so that every clock
# reading of the two differs, down to the minute.
APART_SECONDS = 61


def run(args, **kwargs):
    kwargs.setdefault("capture_output", True)
    kwargs.setdefault("text", True)
    kwargs.setdefault("timeout", 300)
    return subprocess.run([str(arg) for arg in args], **kwargs)


@pytest.fixture(scope="module")
def workspace():
    base = os.environ.get("LUMIVANE_RELEASE_TESTS_DIR")
    path = pathlib.Path(tempfile.mkdtemp(prefix="lumivane-release-", dir=base))
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture(scope="module")
def keys(workspace):
    """A code-signing certificate in a password-protected PKCS#12 file, the
    file with the password, and a GnuPG key in a keyring of its own."""
    folder = workspace / "keys"
    folder.mkdir()
    password = "pw-" + secrets.token_hex(16)
    password_file = folder / "password"
    password_file.write_text(password + "\n")  # as `echo` would write it
    password_file.chmod(0o600)
    made = run(["openssl", "req", "-x509", "-newkey", "rsa:3072", "-days", "7",
                "-subj", "/CN=" + SIGNER, "-addext", "extendedKeyUsage=codeSigning",
                "-addext", "keyUsage=critical,digitalSignature",
                "-noenc", "-keyout", folder / "key.pem", "-out", folder / "certificate.pem"])
    assert made.returncode == 0, made.stderr
    made = run(["openssl", "pkcs12", "-export", "-in", folder / "certificate.pem",
                "-inkey", folder / "key.pem", "-passout", "file:%s" % password_file,
                "-out", folder / "signer.p12"])
    assert made.returncode == 0, made.stderr

    # The agent's socket lives in the keyring's folder: keep its path short.
    gnupg_home = pathlib.Path(tempfile.mkdtemp(prefix="lv-gpg-"))
    gnupg_home.chmod(0o700)
    gpg_env = dict(os.environ, GNUPGHOME=str(gnupg_home))
    made = run(["gpg", "--batch", "--pinentry-mode", "loopback", "--passphrase", "",
                "--quick-gen-key", "Lumivane test <test@teskaldi.example>", "ed25519", "sign",
                "1d"], env=gpg_env)
    assert made.returncode == 0, made.stderr
    listing = run(["gpg", "--batch", "--with-colons", "--list-secret-keys"], env=gpg_env).stdout
    fingerprint = next(line.split(":")[9] for line in listing.splitlines()
                       if line.startswith("fpr:"))
    yield {"password": password, "password_file": password_file,
           "pkcs12": folder / "signer.p12", "certificate": folder / "certificate.pem",
           "gnupg_home": gnupg_home, "gpg_key": fingerprint}
    run(["gpgconf", "--kill", "all"], env=gpg_env)
    shutil.rmtree(gnupg_home, ignore_errors=True)


def release(clone, keys, umask, time_zone):
    """Clones HEAD into CLONE and runs the packaging command there, signing."""
    commit = run(["git", "-C", ROOT, "rev-parse", "HEAD"], check=True).stdout.strip()
    repository = run(["git", "-C", ROOT, "rev-parse", "--path-format=absolute",
                      "--git-common-dir"], check=True).stdout.strip()

    def with_umask():
        os.umask(umask)

    cloned = run(["sh", "-c", 'git clone -q --no-checkout "$1" "$2" && '
                  'git -C "$2" checkout -q --detach "$3"', "clone", repository, clone, commit],
                 preexec_fn=with_umask)
    assert cloned.returncode == 0, cloned.stderr
    env = dict(os.environ, TZ=time_zone, GNUPGHOME=str(keys["gnupg_home"]),
               LUMIVANE_SIGN_PKCS12=str(keys["pkcs12"]),
               LUMIVANE_SIGN_PASSWORD_FILE=str(keys["password_file"]),
               LUMIVANE_GPG_KEY=keys["gpg_key"])
    for name in ("SOURCE_DATE_EPOCH", "LUMIVANE_SIGN_TIMESTAMP_URL", "LUMIVANE_RELEASE_URL"):
        env.pop(name, None)
    packaged = run(["sh", clone / "scripts" / "package.sh"], env=env, timeout=1800,
                   preexec_fn=with_umask, stdin=subprocess.DEVNULL)
    output = packaged.stdout + packaged.stderr
    assert packaged.returncode == 0, output[-4000:]
    return {"root": clone, "dist": clone / "dist", "output": output}


@pytest.fixture(scope="module")
def releases(workspace, keys):
    started = time.monotonic()
    first = release(workspace / "first" / "lumivane", keys, 0o022, "UTC")
    time.sleep(max(0.0, APART_SECONDS - (time.monotonic() - started)))
    second = release(workspace / "second" / "another-name" / "src", keys, 0o077,
                     "Pacific/Chatham")
    return first, second


def files_of(dist):
    return sorted(path.relative_to(dist).as_posix() for path in dist.rglob("*")
                  if path.is_file())


def the_one(dist, pattern):
    found = list(dist.glob(pattern))
    assert len(found) == 1, (pattern, found)
    return found[0]


def installer_member(setup, name):
    result = subprocess.run(["7z", "x", "-so", str(setup), name], capture_output=True)
    assert result.returncode == 0 and result.stdout, result.stderr.decode(errors="replace")
    return result.stdout


def without_checksum(program):
    """A PE image with its header's CheckSum field zeroed."""
    header = struct.unpack_from("<I", program, 0x3C)[0]
    field = header + 4 + 20 + 64  # signature, file header, optional header's offset
    return program[:field] + bytes(4) + program[field + 4:]


def verify_authenticode(path, keys):
    result = run(["osslsigncode", "verify", "-CAfile", keys["certificate"], "-in", path])
    assert result.returncode == 0, result.stdout + result.stderr
    assert "Signature verification: ok" in result.stdout
    assert "/CN=" + SIGNER in result.stdout
    assert "SHA256" in result.stdout
    return result.stdout + result.stderr


def test_two_releases_of_one_commit_are_the_same_bytes(releases):
    first, second = releases
    names = files_of(first["dist"])
    assert names == files_of(second["dist"])
    assert {"SHA256SUMS", "SHA256SUMS.asc"} <= set(names)
    assert any(name.endswith(".deb") for name in names)
    assert any(name.startswith("winget/") for name in names)
    different = [name for name in names if name != "SHA256SUMS.asc" and
                 (first["dist"] / name).read_bytes() != (second["dist"] / name).read_bytes()]
    assert not different


def test_the_saver_shipped_in_the_zip_and_the_installer_is_the_release_trees_signed_one(
        releases, keys):
    for made in releases:
        shipped = (made["root"] / "build" / "release-win" / "package" / "Lumivane.scr")
        with zipfile.ZipFile(the_one(made["dist"], "*-win64.zip")) as archive:
            in_zip = archive.read("Lumivane.scr")
        in_installer = installer_member(the_one(made["dist"], "*-setup.exe"),
                                        "$SYSDIR/Lumivane.scr")
        assert in_zip == in_installer == shipped.read_bytes()
        verify_authenticode(shipped, keys)
        # Signed, it is the linked program plus a signature and the header's
        # checksum that Authenticode asks for, nothing else.
        unsigned = made["root"] / "build" / "unsigned.scr"
        result = run(["osslsigncode", "remove-signature", "-in", shipped, "-out", unsigned])
        assert result.returncode == 0, result.stdout + result.stderr
        linked = (made["root"] / "build" / "release-win" / "Lumivane.scr").read_bytes()
        assert without_checksum(unsigned.read_bytes()) == without_checksum(linked)


def test_the_installer_is_signed_and_the_checksums_verify_with_their_signature(
        releases, keys):
    for made in releases:
        verify_authenticode(the_one(made["dist"], "*-setup.exe"), keys)
        checked = run(["sha256sum", "-c", "--strict", "SHA256SUMS"], cwd=made["dist"])
        assert checked.returncode == 0, checked.stdout + checked.stderr
        verified = run(["gpg", "--batch", "--verify", "SHA256SUMS.asc", "SHA256SUMS"],
                       cwd=made["dist"], env=dict(os.environ, GNUPGHOME=str(keys["gnupg_home"])))
        assert verified.returncode == 0, verified.stderr
        assert "Good signature" in verified.stderr
        assert (made["dist"] / "SHA256SUMS.asc").read_text().startswith(
            "-----BEGIN PGP SIGNATURE-----")


def test_the_password_shows_in_no_output_no_build_file_and_no_release_file(releases, keys):
    secret = keys["password"].encode()
    for made in releases:
        assert secret not in made["output"].encode()
        assert "Signing the Windows programs with" in made["output"]
        holding = [path for path in made["root"].rglob("*")
                   if path.is_file() and not path.is_symlink()
                   and secret in path.read_bytes()]
        assert not holding


@pytest.fixture(scope="module")
def wine_session():
    """A display and a fresh Wine prefix of its own, inside the build tree."""
    shutil.rmtree(SESSION, ignore_errors=True)
    SESSION.mkdir(parents=True)
    try:
        for script in ("xvfb.sh", "wine-prefix.sh"):
            started = run(["sh", DRIVE / script, "create" if script == "wine-prefix.sh"
                           else "start", SESSION], timeout=600)
            assert started.returncode == 0, started.stdout + started.stderr
        env = dict(os.environ, WINEPREFIX=str(SESSION / "wineprefix"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=",
                   DISPLAY=(SESSION / "xvfb.display").read_text().strip())
        yield env
    finally:
        run(["sh", DRIVE / "wine-prefix.sh", "stop", SESSION])
        run(["sh", DRIVE / "xvfb.sh", "stop", SESSION])


def test_the_signed_installer_installs_silently_a_signed_saver_and_uninstaller(
        releases, keys, wine_session):
    first, _ = releases
    setup = the_one(first["dist"], "*-setup.exe")
    installed = run(["wine", setup, "/S"], env=wine_session, timeout=300)
    assert installed.returncode == 0, installed.stderr
    drive_c = SESSION / "wineprefix" / "drive_c"
    saver = drive_c / "windows" / "system32" / "Lumivane.scr"
    uninstaller = drive_c / "Program Files" / "Lumivane" / "Uninstall.exe"
    assert saver.read_bytes() == (
        first["root"] / "build" / "release-win" / "package" / "Lumivane.scr").read_bytes()
    for program in (saver, uninstaller):
        output = verify_authenticode(program, keys)
        assert keys["password"] not in output
