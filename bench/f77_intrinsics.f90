! The loops of bench_f77_intrinsics under gfortran: 10**7 evaluations of
! one intrinsic or operation on the same arguments.
program f77_intrinsics
  implicit none
  integer, parameter :: calls = 10000000, nargs = 1000
  double precision :: xd(nargs), yd(nargs), s, r
  double complex :: z
  character(len=16) :: name
  integer :: i, k, ib, n

  call get_command_argument(1, name)
  if (name == '') name = 'dexp'
  do i = 1, nargs
    xd(i) = 0.5d0 + 9.5d0 * ((i - 1) + 0.5d0) / nargs
    yd(i) = 0.5d0 + 9.5d0 * (mod((i - 1) * 7919, nargs) + 0.5d0) / nargs
  end do
  s = 0
  select case (name)
  case ('dexp')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + exp(xd(k)); end do
  case ('dlog')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + log(xd(k)); end do
  case ('dsin')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + sin(xd(k)); end do
  case ('datn2')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + atan2(yd(k), xd(k)); end do
  case ('xxdd')
    do i = 0, calls - 1; k = mod(i, nargs) + 1; s = s + xd(k) ** yd(k); end do
  case ('xxjj')
    do i = 0, calls - 1
      ib = mod(i, 7) - 3; n = mod(i, 13)
      if (ib == 0 .and. n == 0) ib = 1
      s = s + ib ** n
    end do
  case ('cdiv')
    do i = 0, calls - 1
      k = mod(i, nargs) + 1
      z = dcmplx(xd(k), yd(k)) / dcmplx(yd(mod(k, nargs) + 1), xd(mod(k + 2, nargs) + 1))
      s = s + dble(z) + aimag(z)
    end do
  case ('random')
    do i = 0, calls - 1; call random_number(r); s = s + r; end do
  case default
    stop 2
  end select
  print '(a, 1x, g0.6)', trim(name), s
end program f77_intrinsics
